"""The editor as a screen reader sees it, read through AT-SPI with pyatspi:
every control by its role and name, and the grid as a table of 32 x 32
cells whose names follow what real clicks paint and where they put the start.

The harness keeps the other scripts' editors off any accessibility bus.
Here the session has a D-Bus session bus of its own with the AT-SPI bus
launcher on it, and the editor runs with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1,
so that Qt's bridge turns on without a screen reader asking for it. This
script reads the accessibility bus as a screen reader would.

pyatspi is Debian's python3-pyatspi, for Debian's own python3; CMake runs
the script with an interpreter that imports it."""

import os
import select
import subprocess
import sys
import time

import xsession
from geometry import cell_middle, orientation_option, palette_option
from xsession import LEFT, RIGHT

try:
    import pyatspi
    from gi.repository import Gio, GLib
except ImportError as error:
    sys.exit(f"{error}: install python3-pyatspi (scripts/install-deps.sh test) and run this "
             f"with the python3 that imports it, not {sys.executable}")

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
START_TOOL = 6
TOOLS = [f"Code {code}" for code in range(6)] + ["Start position"]


class AccessibilitySession(xsession.XSession):
    """An X session with a session bus of its own and the AT-SPI bus
    launcher on it. Every program started on it gets both, and Qt's
    accessibility on."""

    bus = launcher = bus_address = None

    def start(self):
        super().start()
        try:
            self._start_buses()
        except BaseException:
            self.close()
            raise
        return self

    def _start_buses(self):
        for program in ("dbus-daemon", BUS_LAUNCHER):
            if not os.access(program, os.X_OK) and not any(
                    os.access(os.path.join(folder, program), os.X_OK)
                    for folder in os.environ.get("PATH", "").split(os.pathsep)):
                raise RuntimeError(f"{program} is not installed (packages dbus, at-spi2-core)")
        log = open(os.path.join(self.folder, "buses.log"), "wb")
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log,
                                    env=super().env, preexec_fn=xsession._die_with_parent)
        if not select.select([self.bus.stdout], [], [], xsession.START_TIMEOUT)[0]:
            raise RuntimeError("the session bus did not start")
        self.bus_address = self.bus.stdout.readline().decode().strip()
        self.launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=self.env,
                                         stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                         preexec_fn=xsession._die_with_parent)
        log.close()
        # This script's own pyatspi reads the accessibility bus straight away.
        os.environ["AT_SPI_BUS_ADDRESS"] = xsession.wait_until(self._accessibility_bus, xsession.START_TIMEOUT,
                                                               0.1, "the AT-SPI bus")

    def _accessibility_bus(self):
        if self.launcher.poll() is not None:
            raise RuntimeError(f"the AT-SPI bus launcher ended with status {self.launcher.returncode}")
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        connection = Gio.DBusConnection.new_for_address_sync(self.bus_address, flags, None, None)
        try:
            reply = connection.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                         GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 2000, None)
            return reply.unpack()[0]
        except GLib.Error:
            return None   # not on the bus yet
        finally:
            connection.close_sync(None)

    @property
    def env(self):
        env = super().env
        # The harness turns accessibility off for the other scripts. The
        # bus address this script gives its own pyatspi is kept from the
        # editor: with AT_SPI_BUS_ADDRESS set, Qt 6.4's bridge never came on.
        for name in ("QT_ACCESSIBILITY", "NO_AT_BRIDGE", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        if self.bus_address:
            env.update(DBUS_SESSION_BUS_ADDRESS=self.bus_address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        return env

    def close(self):
        # The editors first, then the launcher, which ends the accessibility
        # bus and its registry with it, then the session bus and X.
        for program in reversed(self.programs):
            program.stop()
        for process in (self.launcher, self.bus):
            if process is not None:
                xsession.end_process(process)
        if self.bus is not None:
            self.bus.stdout.close()
        super().close()


def described(accessible):
    return f"{accessible.getRoleName()} {accessible.name!r}"


def controls(parent):
    """Every object below parent as (role, name, object), but the entries of
    the lists, the cells of the table and the menus, which are not controls
    of the window."""
    found = []
    for child in parent:
        if child is None or child.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL,
                                                pyatspi.ROLE_MENU_BAR):
            continue
        found.append((child.getRole(), child.name, child))
        if child.getRole() not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_COMBO_BOX):
            found += controls(child)
    return found


class AccessibilityTest(xsession.SessionTestCase):

    @classmethod
    def setUpClass(cls):
        cls.session = AccessibilitySession(artifacts=xsession.config.artifacts).start()
        cls.addClassCleanup(cls.session.close)

    def application(self, app):
        """The editor's application object on the accessibility bus, once it
        has registered there."""
        def registered():
            desktop = pyatspi.Registry.getDesktop(0)
            return next((found for found in desktop
                         if found is not None and found.get_process_id() == app.process.pid), None)

        return xsession.wait_until(registered, 10, 0.1, "tessary on the accessibility bus")

    def one(self, found, role, name):
        matches = [accessible for found_role, found_name, accessible in found
                   if found_role == role and found_name == name]
        self.assertEqual(len(matches), 1, f"{len(matches)} objects of role {role} named {name!r} among "
                                          f"{[described(accessible) for _, _, accessible in found]}")
        return matches[0]

    def grid(self, application):
        return self.one(controls(application), pyatspi.ROLE_TABLE, "Layout grid").queryTable()

    def wait_cell_name(self, table, column, row, name):
        read = []

        def named():
            read[:] = [table.getAccessibleAt(row, column).name]
            return read[0] == name

        try:
            xsession.wait_until(named, 10, 0.05, f"cell ({column}, {row}) to read {name!r}")
        except AssertionError as failure:
            raise AssertionError(f"{failure}; it reads {read[0]!r}") from None

    def test_every_control_is_named(self):
        with self.start_tessary() as app:
            found = controls(self.application(app))
            for role, names in [
                    (pyatspi.ROLE_PUSH_BUTTON, ["Load", "Save", "Exit", "Clear layout"]),
                    (pyatspi.ROLE_CHECK_BOX, ["Show warnings on weird values", "Show Grid", "Allow Click & Draw"]),
                    # The orientations are one choice of four.
                    (pyatspi.ROLE_RADIO_BUTTON, ["Up", "Left", "Down", "Right"]),
                    (pyatspi.ROLE_LIST, ["Start column", "Start row", "Rings for a perfect", "Folders", "Files"]),
                    (pyatspi.ROLE_TEXT, ["File name"]),
                    (pyatspi.ROLE_TABLE, ["Layout grid"])]:
                for name in names:
                    self.one(found, role, name)

            # Each palette's options, named by what they paint.
            for name in ("Left button tool", "Wheel tool", "Right button tool"):
                palette = self.one(found, pyatspi.ROLE_PANEL, name)
                self.assertEqual([described(option) for option in palette],
                                 [f"radio button {tool!r}" for tool in TOOLS], name)

            # The drive list reads as its drive, and is labelled "Drives".
            drives = [accessible for role, _, accessible in found if role == pyatspi.ROLE_COMBO_BOX]
            self.assertEqual(len(drives), 1, "one combo box")
            labels = [relation.getTarget(k).name for relation in drives[0].getRelationSet()
                      if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                      for k in range(relation.getNTargets())]
            self.assertEqual(labels, ["Drives"])

    def test_grid_is_a_table_of_named_cells(self):
        with self.start_tessary() as app:
            grid = self.one(controls(self.application(app)), pyatspi.ROLE_TABLE, "Layout grid")
            table = grid.queryTable()
            self.assertEqual((table.nRows, table.nColumns), (32, 32))
            self.assertEqual(grid.childCount, 1024)
            for column, row in ((0, 0), (31, 0), (0, 31), (31, 31), (5, 20), (20, 5)):
                cell = table.getAccessibleAt(row, column)
                start = ", start, facing up" if (column, row) == (0, 0) else ""
                self.assertEqual(described(cell), f"table cell 'Column {column}, row {row}: code 0{start}'")
                index = table.getIndexAt(row, column)
                self.assertEqual((table.getRowAtIndex(index), table.getColumnAtIndex(index)), (row, column))
                self.assertEqual(grid.getChildAtIndex(index).name, cell.name)

    def test_cells_read_what_clicks_paint_and_where_the_start_is(self):
        with self.start_tessary() as app:
            table = self.grid(self.application(app))
            app.click(*palette_option(LEFT, 3))
            app.click(*palette_option(RIGHT, 5))
            app.click(*cell_middle(5, 7), LEFT)
            app.click(*cell_middle(6, 7), RIGHT)
            self.wait_cell_name(table, 5, 7, "Column 5, row 7: code 3")
            self.wait_cell_name(table, 6, 7, "Column 6, row 7: code 5")
            self.assertEqual(table.getAccessibleAt(7, 7).name, "Column 7, row 7: code 0")

            # The start-position tool puts the start on the painted cell,
            # and the start turns to the right.
            app.click(*palette_option(LEFT, START_TOOL))
            app.click(*cell_middle(5, 7), LEFT)
            self.wait_cell_name(table, 5, 7, "Column 5, row 7: code 3, start, facing up")
            self.wait_cell_name(table, 0, 0, "Column 0, row 0: code 0")
            app.click(*orientation_option(3))
            self.wait_cell_name(table, 5, 7, "Column 5, row 7: code 3, start, facing right")

    def test_a_paint_is_told_to_a_listening_screen_reader(self):
        with self.start_tessary() as app:
            self.grid(self.application(app))
            heard = []
            kind = "object:property-change:accessible-name"

            def listener(event):
                heard.append(event.source.name)

            pyatspi.Registry.registerEventListener(listener, kind)
            self.addCleanup(pyatspi.Registry.deregisterEventListener, listener, kind)
            app.click(*palette_option(LEFT, 4))
            # The editor learns of the listener from the registry a moment
            # later, and tells nothing before: one cell after another is
            # painted until one is told, then that one must be.
            context = GLib.MainContext.default()

            def listen(seconds):
                deadline = time.monotonic() + seconds
                while time.monotonic() < deadline:
                    while context.iteration(False):
                        pass
                    time.sleep(0.01)

            for column in range(32):
                app.click(*cell_middle(column, 9), LEFT)
                listen(0.5)
                if heard:
                    break
            told = f"Column {column}, row 9: code 4"
            for _ in range(10):
                if told in heard:
                    break
                listen(0.5)
            self.assertIn(told, heard)

if __name__ == "__main__":
    xsession.main()
