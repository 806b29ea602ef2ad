# What a script gets wrong on the open document reaches it as an error and
# changes nothing: a range that passes the end of the list, values of another
# count or kind than the parameters, a signal the document does not have, a
# flag the executor keeps. At its end the script keeps one handle of every
# kind for closed_document.py.
export("DviDocIStd", "InstrNetOptions", "InstrNet", "InstrNode", "InsMBNet", "InsMBNode", "Instr", "InstrPar", "InsMB",
       "ModbusPar", "RTType", "Types")
import _x571mDviDocIStd as DD
import _x571mInsMB as MB
import _x571mInsMBNet as S
import _x571mInstr as I
import _x571mInstrNode as D
import _x571mTypes as T

doc = DD.PtrToDviDocIStd(doc_number)
net = doc.PINO().NCPIN()

# Five entries, every one active: nodes 3 and 9, and node 7 with Modbus instruments 1 and 5.
for address in (3, 7, 9):
    net.InsertNew(address, D.Node(model))
S.InsertNew(net, 7, 1, mb_model)
S.InsertNew(net, 7, 5, mb_model)
assert len(S.NetAddSadList(net)) == 5
assert S.ActiveNetRange(net, (0, 5)) == (0, 5) and S.ActiveNetRange(net, (5, 5)) == (5, 5)
for past_the_end in ((0, 6), (5, 1000), (6, 6)):
    raises("Incorrect range in DV::ActiveNetRange", S.ActiveNetRange, net, past_the_end)


def pattern(size):
    packed = T.vuc_t()
    packed.extend([(i * 37 + 5) & 0x3F for i in range(size)])
    return packed


def width_of(par):
    kind = par.MRTPure() if hasattr(par, "MRTPure") else par.RTTPure()
    return (kind.Bytes(), kind.Bits())


# Values of every width the two models hold: a value of another width holds another kind.
older_pars, modbus_pars = net.GetPresent(3).NodeInstr().GetIP(), S.GetPresent(net, 7, 1).NodeInsMB().GetIP()
values_by_width = [(width_of(p), v) for p, v in zip(older_pars, I.NewValue(older_pars))]
values_by_width += [(width_of(p), v) for p, v in zip(modbus_pars, MB.NewValue(modbus_pars))]

# Unpacking is all or nothing: other counts are refused before any value
# changes, and a value of another kind than its parameter leaves the values
# before it as they were.
for family, pars, failure in (
    (I, older_pars, "In DV::FromVUC(InstrPars& iP,const VUC& v)"),
    (MB, modbus_pars, "In DV::FromVUC(InsMBPars& iP,const VUC& v)"),
):
    packed = pattern(family.Size(pars))
    last = len(pars) - 1
    fewer = family.NewValue(pars)
    del fewer[last]
    held = list(family.ToVUC(pars[:last], fewer))
    raises(failure, family.VUC2IP, pars, fewer, packed)
    assert len(fewer) == last and list(family.ToVUC(pars[:last], fewer)) == held
    more = family.NewValue(pars)
    more.append(more[0])
    raises(failure, family.VUC2IP, pars, more, packed)

    mixed = family.NewValue(pars)
    mixed[last] = next(value for width, value in values_by_width if width != width_of(pars[last]))
    held = list(family.ToVUC(pars[:last], mixed[:last]))
    raises("bad_any_cast", family.VUC2IP, pars, mixed, packed)
    assert list(family.ToVUC(pars[:last], mixed[:last])) == held

# Only the document's own signals are posted.
heard = []
connection = doc.Connect(DD.ConnFun(lambda adS, signal: heard.append((adS, signal))))
for signal in (99, -1, 50):
    raises("No document signal %d: the signals are 0 to 49" % signal, doc.PostSignal, 3, signal)
doc.PostSignal(3, 49)
assert heard == [(3, 49)], heard

# The executor's turn flag, which a suspension waits on, and its heartbeat,
# which the watchdog watches, are read by scripts and set by the executor alone.
opts = doc.PINO()
for name, setting in (("RxPrgSet", lambda: opts.RxPrgSet(False)), ("CommIsAlive", lambda: opts.CommIsAlive(True))):
    raises(name + " is set by the communication executor alone: a script may read it", setting)

# One handle of every kind, for after the document closed.
hand_over = doc.D2T()
suspension = doc.GetExSafeSusp()
handles = {
    "document": doc.IsModif,
    "options": doc.PINO().NetO,
    "network": net.size,
    "node": net.GetPresent(3).NOpt,
    "Modbus instrument": S.GetPresent(net, 7, 1).NSt,
    "hand-over": lambda: hand_over(DD.Function(lambda: None)),
    "connection": connection.disconnect,
}
