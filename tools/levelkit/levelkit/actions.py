"""The level actions (level-format.md sections 5 and 6) as small functions, so that frame scripts
read as steps: `goto("drawer", 2, when="n4")`, `tap("lid", set_flag("opened"), goto(None, 3))`.

`when` is an action's condition (the loader's "if"); other keywords pass through as they are.
"""


def _act(do, when=None, **keys):
    out = {"do": do}
    out.update({k: v for k, v in keys.items() if v is not None})
    if when:
        out["if"] = when
    return out


def goto(target, frame, when=None, **more):
    """Sends `target` (None: the clip running the action) to `frame` and stops it there."""
    return _act("goto", when, target=target, frame=frame, **more)


def play(target, frame=None, when=None, **more):
    return _act("play", when, target=target, frame=frame, **more)


def show(target, when=None):
    return _act("show", when, target=target)


def hide(target, when=None):
    return _act("hide", when, target=target)


def set_flag(flag, when=None):
    return _act("set", when, flag=flag)


def set_field(field, value, when=None):
    return _act("set", when, field=field, value=value)


def clear(flag, when=None):
    return _act("clear", when, flag=flag)


def jump(label, when=None, **more):
    return _act("jump", when, label=label, **more)


def wire(control, handler, when=None):
    return _act("wire", when, target=control, handler=handler)


def tap(control, *on, when=None):
    """Wires `control` to run the actions `on` when tapped."""
    return _act("wire", when, target=control, handler="tap", on=list(on))


def offer(*pickups, when=None):
    return _act("offer", when, pickups=list(pickups))


def hide_taken(*pickups, when=None):
    return _act("hideTaken", when, pickups=list(pickups))


def test(cond, *then, once=None):
    """One test of a `restore`: runs `then` while `cond` holds (once, with `once`)."""
    out = {"if": cond}
    if once:
        out["once"] = once
    out["then"] = list(then)
    return out


def restore(*tests, when=None):
    """The restore pass; each of `tests` is a test or a group of them (a list), in order."""
    return _act("restore", when, tests=[t for group in tests for t in (group if isinstance(group, list) else [group])])


def after(ms, *then, when=None):
    return _act("after", when, ms=ms, then=list(then))


def hook(name, when=None):
    return _act("hook", when, name=name)


def consume(item=None, when=None):
    return _act("consume", when, item=item)


def view(back):
    """A view frame's steps: the back button returns to `back`."""
    return {"do": "view", "back": back}
