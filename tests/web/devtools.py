"""A small driver of headless Chromium over the DevTools protocol on a pipe
(--remote-debugging-pipe: commands go in on the browser's fd 3, answers come out on its fd 4,
each message JSON ended by a NUL byte)."""

import json
import os
import subprocess
import tempfile

import browser


class Browser:
    def __init__(self, chromium):
        self._profile = tempfile.TemporaryDirectory(prefix="quillon-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def as_fds_3_and_4():
            # Copies first: a pipe end may itself be fd 3 or 4, where dup2 would be a no-op.
            read, write = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(read, 3)
            os.dup2(write, 4)

        self._process = subprocess.Popen(
            [chromium, *browser.flags(self._profile.name), "--remote-debugging-pipe",
             "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=as_fds_3_and_4, close_fds=False)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._next_id = 0
        self._buffer = b""
        self.events = []  # every event seen, as (method, params, sessionId)
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                 flatten=True)["sessionId"]

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("the browser closed its end of the pipe")
            self._buffer += chunk
        message, _, self._buffer = self._buffer.partition(b"\0")
        return json.loads(message)

    def call(self, method, session=None, **params):
        """Sends one command and returns its result; events that arrive meanwhile are kept."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read_message()
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer["result"]
            if "method" in answer:
                self.events.append((answer["method"], answer.get("params", {}),
                                    answer.get("sessionId")))

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def wait_for(self, method):
        """The first event of that name on the page since the last wait, waiting for it."""
        while True:
            for i, (name, params, session) in enumerate(self.events):
                if name == method and session == self.session:
                    del self.events[: i + 1]
                    return params
            answer = self._read_message()
            if "method" in answer:
                self.events.append((answer["method"], answer.get("params", {}),
                                    answer.get("sessionId")))

    def evaluate(self, expression, wait=False):
        """The expression's value; with wait, the value of the promise it gives."""
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=wait)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def close(self):
        try:
            self.call("Browser.close")
        except RuntimeError:
            pass
        self._process.wait(timeout=30)
        os.close(self._to_browser)
        os.close(self._from_browser)
        self._profile.cleanup()
