#!/usr/bin/python3
"""Walks Quillex as a screen-reader user does and prints what the reader gets.

Runs the program with the accessibility bridge on, drives it with real key
events to its window (xdotool through XTEST, as a keyboard would; without
xdotool through the accessibility registry) and prints, step by step, the events a reader receives: focus, names, descriptions, values,
selections, alerts and text changes, and the object the focus ends on.

    tools/reader-walk.sh [build/bin]     # Xvfb and a private D-Bus session

Run alone it expects DISPLAY and a session bus with the accessibility bus on
it. The program's folder is copied to a temporary folder first, so the walk
never touches the build's template or the user's files.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# X keysyms and the keycodes of the default Xvfb keymap's modifiers.
KEYSYM = {
    "Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B, "space": 0x20,
    "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54,
    "Home": 0xFF50, "End": 0xFF57, "BackSpace": 0xFF08,
}
MODIFIER_KEYCODE = {"ctrl": 37, "shift": 50, "alt": 64}

EVENTS = [
    "focus:",
    "object:state-changed:focused",
    "object:state-changed:selected",
    "object:state-changed:checked",
    "object:state-changed:showing",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:value-changed",
    "object:selection-changed",
    "object:text-changed:insert",
    "object:announcement",
    "window:activate",
]

heard = []


def describe(acc):
    if acc is None:
        return "(nothing)"
    try:
        text = "%s '%s'" % (acc.getRoleName(), acc.name)
        if acc.description:
            text += " [%s]" % acc.description
        try:
            value = acc.queryValue().currentValue
            text += " value=%g" % value
        except NotImplementedError:
            pass
        try:
            t = acc.queryText()
            content = t.getText(0, -1)
            if content and acc.getRoleName() in ("text", "entry", "spin button", "password text"):
                text += " text='%s'" % content.rstrip(".")[:60]
        except NotImplementedError:
            pass
        return text
    except Exception as error:  # an object that went away
        return "(gone: %s)" % error


def listener(event):
    if event.type.startswith("object:state-changed") and not event.detail1:
        if not event.type.endswith("showing"):
            return  # losses of focus and selection say nothing new
    detail = ""
    if event.type.endswith("accessible-name") or event.type.endswith("accessible-description"):
        detail = " -> %s" % event.any_data
    elif event.type.startswith("object:text-changed"):
        detail = " +'%s'" % event.any_data
    elif event.type.startswith("object:announcement"):
        detail = " '%s'" % event.any_data
    elif event.type.startswith("object:state-changed"):
        detail = " = %d" % event.detail1
    source = describe(event.source)
    raw = detail
    if event.type.startswith("object:text-changed"):
        raw = str(event.any_data)
    heard.append((event.type, source, raw, "  %-44s %s%s" % (event.type, source, detail)))


def pump(seconds):
    """Runs the main loop for a while, so that events arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


XDOTOOL = shutil.which("xdotool")


def focus_window():
    """Gives the X input focus to Quillex's main window (there is no window
    manager on the virtual screen to do it)."""
    if not XDOTOOL:
        return
    found = subprocess.run([XDOTOOL, "search", "--onlyvisible", "--name", "Quillex"],
                           capture_output=True, text=True).stdout.split()
    if found:
        subprocess.run([XDOTOOL, "windowfocus", "--sync", found[0]],
                       stderr=subprocess.DEVNULL)


def key(name, *mods):
    if XDOTOOL:
        subprocess.run([XDOTOOL, "key", "--clearmodifiers", "+".join(mods + (name,))])
        pump(0.25)
        return
    registry = pyatspi.Registry
    for m in mods:
        registry.generateKeyboardEvent(MODIFIER_KEYCODE[m], None, pyatspi.KEY_PRESS)
    sym = KEYSYM.get(name, ord(name) if len(name) == 1 else None)
    registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)
    for m in reversed(mods):
        registry.generateKeyboardEvent(MODIFIER_KEYCODE[m], None, pyatspi.KEY_RELEASE)
    pump(0.25)


def type_text(text):
    if XDOTOOL:
        subprocess.run([XDOTOOL, "type", "--delay", "40", text])
        pump(0.3)
        return
    for ch in text:
        key(ch)


def find(root, predicate, depth=0):
    if root is None or depth > 40:
        return None
    try:
        if predicate(root):
            return root
        for i in range(root.childCount):
            found = find(root.getChildAtIndex(i), predicate, depth + 1)
            if found:
                return found
    except Exception:
        return None
    return None


def named(app, name, showing=True):
    def match(a):
        if a.name != name:
            return False
        return not showing or a.getState().contains(pyatspi.STATE_SHOWING)
    return find(app, match)


def focused(app, showing=True):
    """The object that says it has the focus: among the showing ones, or
    (showing False) among those that are not showing, which should be none."""
    def match(a):
        state = a.getState()
        return (state.contains(pyatspi.STATE_FOCUSED)
                and state.contains(pyatspi.STATE_SHOWING) == showing
                and a.getRoleName() not in ("frame", "dialog", "window"))
    return find(app, match)


def summarise(lines):
    """What a reader got, shortened: a run of typed characters on one field is
    one line, objects that merely came into view are counted (dialogs, alerts
    and windows are named), and a repeated line is given once with its count."""
    out = []
    shown = 0
    typed_on, typed = None, ""
    for kind, source, detail, line in lines:
        if kind == "object:text-changed:insert" and len(detail) == 1 and source == typed_on:
            typed += detail
            continue
        if typed_on is not None:
            out.append("  %-44s %s typed '%s'" % ("object:text-changed:insert", typed_on, typed))
            typed_on, typed = None, ""
        if kind == "object:text-changed:insert" and len(detail) == 1:
            typed_on, typed = source, detail
            continue
        if kind == "object:state-changed:showing" and not source.startswith(
                ("dialog", "alert", "frame", "window", "notification")):
            shown += 1
            continue
        if out and out[-1][0] == line:
            out[-1][1] += 1
        else:
            out.append([line, 1])
    if typed_on is not None:
        out.append("  %-44s %s typed '%s'" % ("object:text-changed:insert", typed_on, typed))
    printed = []
    for entry in out:
        if isinstance(entry, str):
            printed.append(entry)
        else:
            printed.append(entry[0] + ("  (x%d)" % entry[1] if entry[1] > 1 else ""))
    if shown:
        printed.append("  (%d more objects came into or went out of view)" % shown)
    return printed


LINES_PER_STEP = int(os.environ.get("WALK_LINES", "30"))


def step(title, app, action, wait=0.8, window_first=True):
    del heard[:]
    print("== %s" % title)
    if window_first:
        focus_window()  # a closed dialog leaves the X focus nowhere
        pump(0.3)
        del heard[:]
    try:
        action()
    except Exception as error:
        print("  (could not: %s)" % error)
    pump(wait)
    lines = summarise(heard)
    limit = LINES_PER_STEP or len(lines)
    for line in lines[:limit]:
        print(line)
    if len(lines) > limit:
        print("  (%d lines more; WALK_LINES=0 shows them all)" % (len(lines) - limit))
    print("  focus now: %s" % describe(focused(app)))
    hidden = focused(app, showing=False)
    if hidden is not None:
        print("  NOT SHOWING yet says it has the focus: %s" % describe(hidden))
    sys.stdout.flush()


def grab(app, name, role=None):
    target = named(app, name) if role is None else find(
        app, lambda a: a.name == name and a.getRoleName() == role
        and a.getState().contains(pyatspi.STATE_SHOWING))
    if target is None:
        raise RuntimeError("no showing object named '%s'" % name)
    target.queryComponent().grabFocus()
    pump(0.3)


def main():
    program_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
    work = tempfile.mkdtemp(prefix="quillex-walk-")
    copy = os.path.join(work, "bin")
    shutil.copytree(program_dir, copy)
    home = os.path.join(work, "home")
    chronicle = os.path.join(work, "chronicle")
    os.makedirs(home)
    os.makedirs(chronicle)
    env = dict(os.environ, HOME=home, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", XDG_CONFIG_HOME=os.path.join(home, ".config"))
    process = subprocess.Popen([os.path.join(copy, "Quillex")], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    for name in EVENTS:
        pyatspi.Registry.registerEventListener(listener, name)
    try:
        app = None
        for _ in range(100):
            pump(0.2)
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                if child is not None and child.name in ("Quillex", "quillex", "Quillex.real"):
                    app = child
            if app is not None and app.childCount > 0:
                break
        if app is None:
            desktop = pyatspi.Registry.getDesktop(0)
            names = [desktop.getChildAtIndex(i).name for i in range(desktop.childCount)]
            print("Quillex did not appear on the accessibility bus; there are: %s" % names)
            if process.poll() is not None:
                print("it ended with %s: %s" % (process.returncode, process.stderr.read()))
            return 1
        pump(2.0)
        focus_window()
        pump(0.5)
        print("== start (keys by %s)" % ("xdotool" if XDOTOOL else "the accessibility registry"))
        for i in range(app.childCount):
            print("  window: %s" % describe(app.getChildAtIndex(i)))
        # The window's building says little to a reader: its focus and
        # activation are kept, the rest counted.
        kept = [h for h in heard if h[0] in ("focus:", "window:activate",
                                             "object:state-changed:focused")]
        print("  (%d events while the window was built)" % (len(heard) - len(kept)))
        for line in summarise(kept):
            print(line)
        print("  focus now: %s" % describe(focused(app)))

        step("create: to the Character Sheet page", app,
             lambda: (grab(app, "Character Sheet"), key("space")))
        step("create: to the Name box", app, lambda: grab(app, "Name"))
        step("create: type a name", app, lambda: type_text("Mara"))
        step("create: Tab to the player", app, lambda: key("Tab"))

        def clan():
            grab(app, "Clan")
            key("Down", "alt")
            type_text("bruj")
            key("Return")
        step("create: choose the clan from its list (Alt+Down, type, Enter)", app, clan, 1.5)

        step("create: raise Strength with Up", app,
             lambda: (grab_prefix(app, "Strength, "), key("Up")))
        step("create: undo it (Ctrl+Z)", app, lambda: key("z", "ctrl"))
        step("create: Strength up twice", app,
             lambda: (grab_prefix(app, "Strength, "), key("Up"), key("Up")))
        step("create: Dexterity up", app,
             lambda: (grab_prefix(app, "Dexterity, "), key("Up")))
        step("create: Tab to the attribute priorities, Right, Space", app,
             lambda: (grab_prefix(app, "Attribute priorities"), key("Right"), key("space")))

        save_path = os.path.join(work, "mara.qvx")

        def save():
            key("s", "ctrl")
            pump(1.5)
            key("a", "ctrl")
            type_text(save_path)
            key("Return")
        step("save (Ctrl+S, the file dialog, Enter)", app, save, 2.0)
        print("  saved file exists: %s" % os.path.exists(save_path))

        def to_page(count):
            for _ in range(count):
                key("Tab", "ctrl")
        step("finish: Ctrl+Tab to the Experience page", app, lambda: to_page(4))
        step("finish: Space on 'Creation finished'", app,
             lambda: (grab_prefix(app, "Creation finished"), key("space")))

        def award():
            grab(app, "Award amount")
            key("a", "ctrl")
            type_text("5")
            grab(app, "Add award")
            key("space")
        step("award: 5 experience", app, award)

        step("play: Ctrl+Tab to the Play page", app, lambda: to_page(1))
        step("play: Lethal damage", app, lambda: (grab(app, "Lethal damage"), key("space")))
        step("play: spend blood", app, lambda: (grab(app, "Spend"), key("space")))
        step("play: spend blood again in the same turn", app, lambda: key("space"))
        step("play: 3 dice in the pool", app,
             lambda: (grab(app, "Dice", "spin button"), key("a", "ctrl"), type_text("3")))
        step("play: a roll", app, lambda: (grab(app, "Roll"), key("space")), 1.5)

        shutil.copy(save_path, os.path.join(chronicle, "mara.qvx"))
        step("chronicle: Ctrl+Tab to the Chronicle page", app, lambda: to_page(1))

        def open_folder():
            grab_prefix(app, "Open folder")
            key("space")
            pump(1.5)
            key("a", "ctrl")
            type_text(chronicle)
            key("Return")
        step("chronicle: open the folder", app, open_folder, 2.5)
        step("chronicle: Tab through the table and on", app,
             lambda: [key("Tab") for _ in range(4)])

        def group_award():
            grab(app, "Only characters with a rule broken")
            key("Tab")        # into the table, as a keyboard user comes
            key("a", "ctrl")  # every row of the roster
            key("Tab")        # on to "Award experience…"
            key("space")
            pump(1.0)
            key("Tab")        # from the date to the amount
            key("a", "ctrl")
            type_text("3")
            key("Return")
        step("chronicle: award 3 experience to the selected rows", app, group_award, 2.0)

        roster = os.path.join(work, "roster.md")

        def save_roster():
            grab_prefix(app, "Save roster")
            key("space")
            pump(1.5)
            key("a", "ctrl")
            type_text(roster)
            key("Return")
        step("chronicle: save the roster", app, save_roster, 2.0)
        print("  roster exists: %s" % os.path.exists(roster))
        return 0
    finally:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
        shutil.rmtree(work, ignore_errors=True)


def grab_prefix(app, prefix):
    target = find(app, lambda a: a.name.startswith(prefix)
                  and a.getState().contains(pyatspi.STATE_SHOWING))
    if target is None:
        raise RuntimeError("no showing object named '%s…'" % prefix)
    target.queryComponent().grabFocus()
    pump(0.3)


if __name__ == "__main__":
    sys.exit(main())
