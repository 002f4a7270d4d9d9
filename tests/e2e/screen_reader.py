"""Debian's Orca on a session's accessibility bus, with its debug log as the
record of every utterance: what the Orca test checks and what
listen_with_orca.py prints.

Orca runs with a home folder of its own, so that no settings of the user's
change what it says; it is ended with its process, never with --replace,
which ends Orca's processes by name. Its log goes to a terminal read as it
is written: to a file, Orca's Python would hold the last lines back in its
buffer. Speech goes to speech-dispatcher, which Orca starts, with libao's
null driver as its sound card unless the words are to be heard aloud
(through the system's speech-dispatcher settings and a synthesizer such as
speech-dispatcher-espeak-ng)."""

import json
import os
import re
import shutil
import subprocess
import threading
import tty

import xsession

ORCA_START_TIMEOUT = 30.0
# What the README advises a Tessary user to set in Orca's preferences for
# the application: the cell the cursor lands on, not its whole row.
TESSARY_SETTINGS = {"tessary": {"readFullRowInGUITable": False}}
# A line of the log: SPEECH OUTPUT: 'the words' and the voice, as {'established': False}.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(\{.*\})?$")


class Orca:
    """Orca started on session's buses; spoken() reads back what it said."""

    def __init__(self, session, folder, aloud=False, app_settings=TESSARY_SETTINGS):
        if shutil.which("orca") is None:
            raise RuntimeError("orca is not installed (packages orca, speech-dispatcher)")
        self.log = []
        self.lock = threading.Lock()
        self.master, terminal = os.openpty()
        tty.setraw(terminal)
        self.terminal = terminal
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        home = os.path.join(folder, "orca-home")
        os.makedirs(home, exist_ok=True)
        if not aloud:
            silence_speech(home)
        write_app_settings(home, app_settings)
        # The session's runtime folder is private, as speech-dispatcher,
        # which Orca starts, wants it.
        env = dict(session.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"))
        self.output = os.path.join(folder, "orca.out")
        with open(self.output, "wb") as out:
            self.process = subprocess.Popen(["orca", f"--debug-file={os.ttyname(terminal)}"], env=env,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                            preexec_fn=xsession._die_with_parent)
        try:
            self.wait_spoken("Screen reader on.", timeout=ORCA_START_TIMEOUT)
        except AssertionError as failure:
            with open(self.output, encoding="utf-8", errors="replace") as out:
                raise AssertionError(f"{failure}\norca's output:\n{out.read()[-2000:]}") from None

    def _read(self):
        while True:
            try:
                data = os.read(self.master, 1 << 16)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.log.append(data)

    def spoken(self):
        with self.lock:
            text = b"".join(self.log).decode("utf-8", errors="replace")
        return [found.group(1).strip() for found in map(SPOKEN.search, text.splitlines()) if found]

    def wait_spoken(self, text, after=0, timeout=30.0):
        """Waits until Orca has said text (or one of a tuple of texts) since
        its utterance number after; returns the number of the utterance after
        it, from which to wait for what comes next. On a busy machine Orca can
        take seconds to answer for a key (Qt waits for it), hence the time."""
        def said():
            if self.process.poll() is not None:
                raise AssertionError(f"orca ended with status {self.process.returncode}")
            texts = text if isinstance(text, tuple) else (text,)
            spoken = self.spoken()
            found = [k for k in range(after, len(spoken)) if spoken[k] in texts]
            return found[0] + 1 if found else None

        try:
            return xsession.wait_until(said, timeout, 0.1, f"orca to say {text!r}")
        except AssertionError as failure:
            raise AssertionError(f"{failure}; it said {self.spoken()[after:]}") from None

    def stop(self):
        xsession.end_process(self.process)
        os.close(self.terminal)
        os.close(self.master)
        self.reader.join(5)


def silence_speech(home):
    """speech-dispatcher's settings in home: the system's, sounding through
    libao's null driver, which plays to nothing."""
    settings = os.path.join(home, "config", "speech-dispatcher")
    os.makedirs(settings, exist_ok=True)
    system = "/etc/speech-dispatcher/speechd.conf"
    text = open(system, encoding="utf-8").read() if os.path.exists(system) else ""
    with open(os.path.join(settings, "speechd.conf"), "w", encoding="utf-8") as conf:
        conf.write(text + '\nAudioOutputMethod "libao"\n')
    with open(os.path.join(home, ".libao"), "w", encoding="utf-8") as libao:
        libao.write("default_driver=null\n")


def write_app_settings(home, app_settings):
    """Orca's settings for each application named, as its preferences for
    the application (Orca+Ctrl+Space) save them."""
    folder = os.path.join(home, "data", "orca", "app-settings")
    os.makedirs(folder, exist_ok=True)
    for app, general in app_settings.items():
        profile = {"general": general, "pronunciations": {}, "keybindings": {}}
        with open(os.path.join(folder, f"{app}.conf"), "w", encoding="utf-8") as conf:
            json.dump({"profiles": {"default": profile}}, conf, indent=4)
