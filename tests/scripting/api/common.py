# What every API script uses: making modules by name, and checking that a
# call fails with a given text.


def export(*names):
    for name in names:
        getattr(x571m.OnDemand, "Export_x571m" + name + "IfNotYet")()


def raises(text, call, *args):
    try:
        call(*args)
    except Exception as error:
        assert text in str(error), (text, str(error))
    else:
        raise AssertionError("no error, expected " + text)
