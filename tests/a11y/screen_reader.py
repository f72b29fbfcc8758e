#!/usr/bin/python3
"""What a screen reader finds in the program (AT-SPI, through pyatspi): every
input field, list and grid of the main window's tabs and of the calculation
windows is named by its own caption, never by its group's title or its own
text; radio buttons are radio buttons; each window is a frame named by its
title. Run under a private session bus, on an X display:

    dbus-run-session -- python3 screen_reader.py VELTRA WORKDIR

VELTRA is the program, WORKDIR a laid-out working folder it may write in.
Prints what it found, and exits 1 on any input without its own name."""
import os
import subprocess
import sys
import time

import pyatspi

INPUTS = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TABLE,
          pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PASSWORD_TEXT}
GROUPS = {pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER, pyatspi.ROLE_FRAME, pyatspi.ROLE_GROUPING}


def children(acc):
    for i in range(acc.childCount):
        c = acc.getChildAtIndex(i)
        if c is not None:
            yield c


def walk(acc, groups=(), path=()):
    """Each accessible under acc with the names of the groups above it (and
    its place in the tree, with walk_paths)."""
    for a, g, _ in walk_paths(acc, groups, path):
        yield a, g


def walk_paths(acc, groups=(), path=()):
    yield acc, groups, path
    inner = groups + ((acc.name,) if acc.getRole() in GROUPS and acc.name else ())
    for i, c in enumerate(children(acc)):
        yield from walk_paths(c, inner, path + (i,))


def value(acc):
    try:
        t = acc.queryText()
        return t.getText(0, -1)
    except NotImplementedError:
        return None


def find(acc, pred):
    for a, _ in walk(acc):
        if pred(a):
            return a
    return None


def inputs(window):
    """The input fields, lists and grids showing in window, by their place in
    the tree: (role, name, text, the titles of the groups above)."""
    out = {}
    for acc, groups, path in walk_paths(window):
        r = acc.getRole()
        if r not in INPUTS or not acc.getState().contains(pyatspi.STATE_SHOWING):
            continue
        parent = acc.parent
        if parent is not None and parent.getRole() == pyatspi.ROLE_COMBO_BOX:
            continue  # the edit part of a list: the list is named
        text = value(acc)
        if r == pyatspi.ROLE_COMBO_BOX:
            # A list's text: that of its edit part, or its chosen item.
            edit = next((c for c in children(acc) if c.getRole() in INPUTS), None)
            text = value(edit) if edit is not None else None
        out[path] = (acc.getRoleName(), acc.name.strip(), (text or '').strip(), groups)
    return out


def x11(*args):
    subprocess.run(['xdotool', *args], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    veltra, workdir = sys.argv[1], sys.argv[2]
    home = os.path.join(workdir, '..', 'home')
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', QT_QPA_PLATFORM='xcb',
               HOME=home, XDG_DATA_HOME=home, QT_SCALE_FACTOR='1')
    program = subprocess.Popen([veltra], cwd=workdir, env=env)
    try:
        return check(program)
    finally:
        program.terminate()
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()


def application(pid):
    for _ in range(150):
        desktop = pyatspi.Registry.getDesktop(0)
        for a in children(desktop):
            try:
                if a.get_process_id() == pid and a.childCount:
                    return a
            except Exception:
                pass
        time.sleep(0.2)
    return None


def frame(app, title_start):
    for _ in range(50):
        for w in children(app):
            if w.name.startswith(title_start):
                return w
        time.sleep(0.2)
    return None


def check(program):
    app = application(program.pid)
    if app is None:
        print('the program does not show on the accessibility bus')
        return 1
    time.sleep(0.5)
    main_window = next(children(app))
    # Every tab of the main window in front once (Ctrl+Tab): the inputs of
    # each as it shows.
    title = main_window.name
    tabs = find(main_window, lambda a: a.getRole() == pyatspi.ROLE_PAGE_TAB_LIST)
    x11('search', '--name', '^' + title + '$', 'windowfocus')
    seen = {}
    for _ in range(tabs.childCount):
        x11('key', 'ctrl+Tab')
        time.sleep(0.25)
        seen.update(inputs(main_window))
    found = [(title, seen)]
    # The calculation windows, from the main window's keys; the wall
    # temperature window from its field in the wall strength window.
    for keys in ['ctrl+q', 'ctrl+alt+t', 'alt+s']:
        x11('search', '--name', '^' + title + '$', 'windowfocus')
        x11('key', keys)
        time.sleep(0.8)
    strength = frame(app, 'Расчет на прочность')
    if strength is not None:
        t = find(strength, lambda a: a.getRole() in INPUTS and a.name.startswith('Расчетная темп'))
        if t is not None:
            t.queryComponent().grabFocus()
            time.sleep(0.2)
            x11('key', 'F4')
            time.sleep(0.8)
    x11('search', '--name', '^' + title + '$', 'windowfocus')
    x11('key', 'ctrl+w')
    time.sleep(0.8)

    failures = []
    named = total = radios = 0
    windows = list(children(app))
    for w in windows:
        role = w.getRoleName()
        print('window: %s %r' % (role, w.name))
        if w.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG) or not w.name:
            failures.append('a window is a %s named %r' % (role, w.name))
        radios += sum(1 for a, _ in walk(w) if a.getRole() == pyatspi.ROLE_RADIO_BUTTON)
        if w.name != title:
            found.append((w.name, inputs(w)))
    for window, fields in found:
        for role, name, text, groups in fields.values():
            total += 1
            why = None
            if not name:
                why = 'no name'
            elif name in groups:
                why = 'only its group\'s title'
            elif text and name == text:
                why = 'named by its text'
            if why:
                failures.append('%s: %s %s (%r, text %r)' % (window, role, why, name, text))
            else:
                named += 1
            print('  %s: %-10s %r' % (window[:20], role, name))
    expected = ['Veltra', 'Расчет коэффициента прочности', 'Теплопроводность',
                'Расчет на прочность', 'Расчетная температура стенки', 'Ведомость материалов']
    for start in expected:
        if not any(w.name.startswith(start) for w in windows):
            failures.append('the window "%s..." did not open' % start)
    if radios == 0:
        failures.append('no radio button is reported as one')
    print('inputs named by their own caption: %d of %d; radio buttons: %d' % (named, total, radios))
    for f in failures:
        print('FAIL', f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
