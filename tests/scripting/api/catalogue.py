# The catalogue modules over the demo catalogue: model lists as sequences,
# packing and unpacking, the Modbus kinds, and the example model absent.
x571m.OnDemand.Export_x571mInsMBIfNotYet()
import _x571mInsMB
import _x571mInstr  # made on the way to _x571mInsMB

export("InstrPar", "InstrCommand", "ModbusPar", "Types", "RTType")
import _x571mInstrPar as IP
import _x571mModbusPar as MP
import _x571mRTType as R
import _x571mTypes as T

for name in ("Instr", "InstrPar", "InstrCommand", "InsMB", "ModbusPar", "Types", "RTType"):
    assert getattr(x571m, name) is __import__("_x571m" + name), name

assert _x571mInstr.t364p1Test is None  # the demo catalogue has no such model

assert MP.MbpT2WS(4) == ""
assert MP.MbpT2WS(MP.MbpType.mbpHldR) == "holding register"
assert MP.MbpType.mbpCoil == 1 and not hasattr(MP, "mbpCoil")
assert list(IP.iPRemsTest) == ["", ""]


class Room(IP.InstrParPure):
    def __init__(self, type_):
        IP.InstrParPure.__init__(self)
        self.type_ = type_

    def RTTPure(self):
        return self.type_


class Bits2(R.RTTypePure):
    def Bytes(self):
        return 3

    def Bits(self):
        return 2


bits = Bits2()
made = _x571mInstr.InstrPars()
made.append(Room(bits))  # the list keeps the parameter alive
made.extend([Room(bits)])
made[0] = Room(bits)
import gc
gc.collect()
assert len(made) == 2 and made[-1].RTTPure() is bits and made[0].RTTPure() is bits
assert _x571mInstr.Bytes(made) == 6 and _x571mInstr.Bits(made) == 4 and _x571mInstr.Size(made) == 7

one_byte = T.VUC()
one_byte.append(1)
raises("In DV::FromVUC(InstrPars& iP,const VUC& v)",
       _x571mInstr.VUC2IP, _x571mInstr.InstrPars(), _x571mInstr.InstrParValues(), one_byte)
raises("", IP.InstrParPure().ParID)  # an operation the subclass lacks
