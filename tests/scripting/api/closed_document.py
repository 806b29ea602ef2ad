# After misuse.py, once its document closed and another opened (perhaps at
# the same address): every handle it kept raises the one plain sentence, and
# none reaches the document open now.
for name, use in handles.items():
    try:
        use()
    except RuntimeError as error:
        assert str(error) == "The document is no longer open", (name, str(error))
    else:
        raise AssertionError(name + " still reaches a document")
del suspension  # resumes nothing of the document open now
del handles, hand_over, connection
