# The older network as scripts meet it: a network of their own, nodes kept by
# address, options and option vectors that refer into the node, and a kept
# node that was erased.
export("InstrNet", "InstrNode", "Instr", "InstrPar")
import _x571mInstrNet as N
import _x571mInstrNode as D


assert hasattr(D.InstrLink, "yes_link") and not hasattr(D, "yes_link")
net = N.InstrNet()
room = D.Node(model)
room.NOpt().nm_ = "Cold room"
# A name no document could hold is refused, and the name before is kept.
for unstorable in ("Cold\0room", "Cold\udc80room", "\ud800", "\0"):
    try:
        room.NOpt().nm_ = unstorable
    except ValueError as error:
        assert "A stored text cannot hold the character U+" in str(error), str(error)
    else:
        raise AssertionError("stored: " + repr(unstorable))
assert room.NOpt().nm_ == "Cold room"
raises("Null address in MAP::InsertNew", net.InsertNew, 0, room)
for beyond in (255, 300, -1):
    raises("Address out of range 1..254 in MAP::InsertNew", net.InsertNew, beyond, room)
assert net.size() == 0
raises("The catalogue holds no instrument model 'ZZ99'", D.Node, "ZZ99")
net.InsertNew(3, room)
net.InsertNew(7, room)
raises("Already present address in MAP::InsertNew", net.InsertNew, 3, room)
assert net.size() == 2 and net.IsPresent(7) and not net.IsPresent(5)
assert not net.EraseIfPresent(5) and net.size() == 2
raises("Not present address in MAP::ErasePresent", net.ErasePresent, 5)

kept = net.GetPresent(7)
kept.NOpt().nm_ = "Machine room"
assert net.GetPresent(7).NOpt().nm_ == "Machine room" and net.GetPresent(3).NOpt().nm_ == "Cold room"
options = kept.NOpt()
options.xs_ = 42
assert net.GetPresent(7).NOpt().xs_ == 42

labels = kept.StOpt()
assert len(labels) == len(model_node.StOpt()) and len(labels) > 0
labels[0].stTextOpt_ = "T1"
assert net.GetPresent(7).StOpt()[-len(labels)].stTextOpt_ == "T1"
raises("keeps its length", labels.append, labels[0])
own = D.vIPOSt()
own.extend(list(labels))
own.append(D.InstrParOptSt())
raises("", kept.StOpt, own)  # the node refuses a vector of another length
del own[-1]
own[0].stTextOpt_ = "T2"
kept.StOpt(own)
assert kept.StOpt()[0].stTextOpt_ == "T2"

addresses = []
element = net.begin()
while element != net.end():
    addresses.append(element.first)
    element = net.next(element)
assert addresses == [3, 7]
assert N.first(net) == 3 and N.last(net) == 7
assert N.prev(net, 3) == 3 and N.next(net, 7) == 7 and N.next(net, 3) == 7
assert N.GetPresent(net, 3).second.NOpt().nm_ == "Cold room"
raises("Not present address in DV::GetPresent", N.GetPresent, net, 5)

net.ErasePresent(7)
raises("Not present address", kept.NOpt)
raises("Not present address", lambda: options.xs_)
raises("Not present address", lambda: labels[0].stTextOpt_)
raises("Not present address in DV::GetPresent", N.first, N.InstrNet())
