# The Modbus side as scripts meet it: instruments below a node, the whole
# network's address lists, and a kept instrument that was erased.
export("InstrNet", "InstrNode", "InsMBNet", "InsMBNode", "ModbusNtw", "ModbusPrt", "InsMB", "Instr")
import _x571mInsMBNet as S
import _x571mInsMBNode as M
import _x571mInstrNet as N
import _x571mInstrNode as D
import _x571mModbusNtw as L


net = N.InstrNet()
node = D.Node(model)
node.NOpt().act_ = True
net.InsertNew(7, node)
net.InsertNew(9, node)
S.InsertNew(net, 7, 1, mb_model)
S.InsertNew(net, 7, 5, mb_model)
assert S.IsPresent(net, 7, 5) and not S.IsPresent(net, 9, 5)
assert S.NetAndSubSize(net) == 4
assert S.NetSubSize(net, 7, 1) > 0 and S.NetSubSize(net, 9, 4) == 0
assert not S.EraseSubIfPresent(net, 9, 4) and S.NetAndSubSize(net) == 4
assert S.NetAddList(net) == [7, 9]
entries = S.NetAddSadList(net)
assert [(e.add_, e.sad_, e.sub_) for e in entries] == [(7, 0, False), (7, 1, True), (7, 5, True), (9, 0, False)]
assert S.IsActive(net, entries[0])
assert isinstance(S.NetMapList(net, S.NMLOpt.nmlExisting, False), dict)
first, last = S.ActiveNetRange(net, (0, 1))
assert (first, last) == (0, 1)

sub = net.GetPresent(7).SubMBNet()
raises("Null address in MAP::InsertNew", sub.InsertNew, 0, M.MBNd(mb_model))
raises("Address out of range 1..254 in MAP::InsertNew", sub.InsertNew, 255, M.MBNd(mb_model))
raises("Address out of range 1..254 in MAP::InsertNew", S.InsertNew, net, 7, 255, mb_model)
raises("The catalogue holds no Modbus instrument model 'ZZ99'", S.InsertNew, net, 7, 6, "ZZ99")
assert sub.size() == 2 and S.first(sub) == 1 and S.last(sub) == 5 and S.prev(sub, 1) == 1

meter = S.GetPresent(net, 7, 5)
meter.NOpt().nm_ = "Meter"
meter.NOpt().ntwOpt_.retries_ = 2
line = L.MBNtwOpt()
line.sPar_ = L.MBSerPar.mbE
meter.NOpt().ntwOpt_ = line
assert sub.GetPresent(5).NOpt().nm_ == "Meter"
assert sub.GetPresent(5).NOpt().ntwOpt_.sPar_ == 1 and sub.GetPresent(5).NOpt().ntwOpt_.retries_ == 5
assert M.MBNd().NodeInsMB().Code() != ""
assert hasattr(M.InsMBLink, "m_yes_link") and not hasattr(M, "m_yes_link")

assert S.EraseSubIfPresent(net, 7, 5)
raises("Not present address", meter.NOpt)
net.ErasePresent(7)
raises("Not present address", sub.size)
