# The open document as scripts meet it: the number a hook carries, passwords
# kept only as hashes, the network options with their fixed arrays, an action
# queued for the executor, and the progress sink.
import threading

export("DviDocIStd", "InstrNetOptions", "SerCommNewAction", "InstrNet", "InstrNode", "Instr")
import _x571mDviDocIStd as DD
import _x571mInstrNetOptions as O
import _x571mInstrNode as D
import _x571mSerCommNewAction as A


doc = DD.PtrToDviDocIStd(doc_number)
raises("Bad conversion in PtrToDviDoc", DD.PtrToDviDocIStd, 12345)
assert [DD.DviDocPassVer(v) for v in (14, 15, 21, 22, 26, 27)] == [0, 1, 1, 2, 2, 0]

A.Act(None, A.ActionType.atMsg, "x")
A.Act(A.SerCommAct(None), A.ActionType.atMsg, "x")
heard = []
A.Act(A.SerCommAct(lambda kind, text: heard.append((kind, text))), A.ActionType.atWarn, "w")
assert heard == [(A.ActionType.atWarn, "w")]

doc.PassSet("secret")
stored = doc.Pass()
assert stored and "secret" not in stored
doc.PassSet(stored)
assert doc.Pass() == stored
assert doc.CheckPass()  # the test's prompt types "secret"

options = doc.PINO()
assert hasattr(options, "InvalidateLoop   ") and not hasattr(options, "InvalidateLoop")
net_options = options.NetO()
assert len(net_options.periodicBroadcastEn_) == 3 and O.nBroadcast == 3
net_options.periodicBroadcastEn_[1] = True
assert list(net_options.periodicBroadcastEn_) == [False, True, False]
options.NetO(net_options)
assert options.NetO().periodicBroadcastEn_[1] and not options.NetO().periodicBroadcastEn_[0]
assert options.RDviDocIStd().IsModif() == doc.IsModif()

net = options.NCPIN()
net.InsertNew(3, D.Node(model))
kept = net.GetPresent(3)
kept.NOpt().nm_ = "Cold room"
assert doc.PINOC().PIN().GetPresent(3).NOpt().nm_ == "Cold room"
assert D.ChkAndP(kept) is False and D.ChkAndV(kept) is False  # neither task is enabled
raises("not in the open document", D.ChkAndP, D.Node(model))
raises("not the one at its address", D.ChkAndXT, D.Node(model), 3, DD.ConnFun(None), doc.D2T(), None)
assert D.LoadSettings(kept, 3, kept.Latest()) is False  # the test's file picker cancels
net.ErasePresent(3)
raises("Not present address", kept.NOpt)

ran, arrived = [], []


def on_the_executor():
    ran.append(threading.get_ident())
    d2t(DD.Function(lambda: arrived.append(threading.get_ident())))


d2t = doc.D2T()
options.QueuePush(DD.Function(on_the_executor))
