# The value modules: the byte vector under both names, the opaque value with
# its type name, and the text conversions of a catalogue value type.
export("Types", "RTType")
import _x571mTypes as T
import _x571mRTType as R

assert T.VUC is T.vuc_t
bytes_ = T.VUC()
bytes_.extend([1, 2, 3])
bytes_.append(255)
assert len(bytes_) == 4 and bytes_[-1] == 255 and list(bytes_[1:3]) == [2, 3]
del bytes_[0]
assert list(bytes_) == [2, 3, 255] and 3 in bytes_ and isinstance(bytes_, T.vuc_t)

assert not T.anyTest.empty()
assert T.anyTest.typeb().name() == "int"
assert T.boost_any().empty()
assert not T.boost_any(T.anyTest).empty()
assert T.bp_type_info(T.anyTest.typeb()).name() == "int"

assert not hasattr(R, "ToWString") or R.ToWString.__name__ == "ToWString"
for name in ("ToWString", "ToWStringFmt", "FromWString", "FromWStringFmt", "CanHaveTimeFormat",
             "CanHaveHCntFormat", "Same"):
    assert hasattr(R, name), name

# A value type written in Python, used by the program through the text functions.
class Tenths(R.RTTypePure):
    def NewValue(self):
        return T.boost_any(T.anyTest)

    def Bytes(self):
        return 2

    def Bits(self):
        return 0

    def WOstream(self, value):
        return "tenths"

tenths = Tenths()
assert R.ToWString(tenths, tenths.NewValue()) == "tenths"
raises("", tenths.ToDouble, T.anyTest)  # an operation the subclass lacks
