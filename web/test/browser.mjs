// Headless Chromium driven over the DevTools protocol: the pieces the web tests share.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class Browser {
  static async launch({ profile } = {}) {
    const dir = profile || fs.mkdtempSync(path.join(os.tmpdir(), "quill-chromium-"));
    const exe = process.env.CHROMIUM || "chromium";
    // --no-sandbox: Chromium refuses to run as root with its sandbox.
    const proc = spawn(exe, ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
      "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0", `--user-data-dir=${dir}`, "about:blank"],
      { stdio: ["ignore", "ignore", "pipe"] });
    let stderr = "";
    proc.stderr.on("data", (d) => { stderr += d; });
    const portFile = path.join(dir, "DevToolsActivePort");
    for (let i = 0; i < 200 && !fs.existsSync(portFile); ++i) {
      if (proc.exitCode !== null) throw new Error(`${exe} exited at start:\n${stderr.slice(-2000)}`);
      await sleep(50);
    }
    if (!fs.existsSync(portFile)) { proc.kill(); throw new Error(`${exe} opened no DevTools port in 10 s`); }
    const port = fs.readFileSync(portFile, "utf8").split("\n")[0].trim();
    const b = new Browser(proc, dir, port, !profile);
    return b;
  }

  constructor(proc, dir, port, ownsProfile) {
    this.proc = proc; this.dir = dir; this.port = port; this.ownsProfile = ownsProfile;
  }

  async page() {
    const list = await (await fetch(`http://127.0.0.1:${this.port}/json/list`)).json();
    const target = list.find((t) => t.type === "page");
    return Page.connect(target.webSocketDebuggerUrl);
  }

  async close() {
    if (this.proc.exitCode === null) {
      this.proc.kill("SIGTERM");
      for (let i = 0; i < 40 && this.proc.exitCode === null; ++i) await sleep(50);
      if (this.proc.exitCode === null) this.proc.kill("SIGKILL");
    }
    if (this.ownsProfile) fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

export class Page {
  static connect(url) {
    return new Promise((resolve, reject) => {
      const ws = new WebSocket(url);
      ws.onopen = () => resolve(new Page(ws));
      ws.onerror = (e) => reject(new Error(`DevTools connection failed: ${e.message || e.type}`));
    });
  }

  constructor(ws) {
    this.ws = ws; this.next = 1; this.pending = new Map(); this.listeners = [];
    this.console = [];
    ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject, method } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method) {
        if (msg.method === "Runtime.consoleAPICalled") {
          const text = msg.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
          this.console.push({ t: Date.now(), type: msg.params.type, text });
          if (process.env.QUILL_WEB_VERBOSE) console.log(`  [page] ${text}`);
        } else if (msg.method === "Runtime.exceptionThrown") {
          const d = msg.params.exceptionDetails;
          this.console.push({ t: Date.now(), type: "exception", text: d.exception?.description || d.text });
        }
        for (const l of this.listeners) l(msg);
      }
    };
  }

  send(method, params = {}) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`in the page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Waits until the page's console has a line matching `re` (seen since `since`), or fails.
  async waitForConsole(re, { timeoutMs = 30000, since = 0 } = {}) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const hit = this.console.find((c) => c.t >= since && re.test(c.text));
      if (hit) return hit;
      const err = this.console.find((c) => c.type === "exception");
      if (err) throw new Error(`the page threw: ${err.text}`);
      if (Date.now() > end) throw new Error(`no console line matching ${re} within ${timeoutMs} ms; last lines:\n` +
        this.console.slice(-15).map((c) => `  ${c.text}`).join("\n"));
      await sleep(25);
    }
  }

  async waitFor(expression, { timeoutMs = 30000, what = expression } = {}) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const v = await this.eval(expression);
      if (v) return v;
      const err = this.console.find((c) => c.type === "exception");
      if (err) throw new Error(`the page threw while waiting for ${what}: ${err.text}`);
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last lines:\n` +
        this.console.slice(-15).map((c) => `  ${c.text}`).join("\n"));
      await sleep(50);
    }
  }

  async screenshot() {
    const r = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(r.data, "base64");
  }

  close() { this.ws.close(); }
}

// RGBA pixels of an 8-bit, non-interlaced PNG (what Chromium writes).
export function decodePng(buf) {
  let pos = 8, width = 0, height = 0, colorType = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString("ascii", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4); colorType = data[9];
      if (data[8] !== 8 || data[12] !== 0) throw new Error("only 8-bit non-interlaced PNG is read here");
    } else if (type === "IDAT") idat.push(data);
    else if (type === "IEND") break;
    pos += 12 + len;
  }
  const channels = { 2: 3, 6: 4 }[colorType];
  if (!channels) throw new Error(`PNG colour type ${colorType} is not read here`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a; else if (filter === 2) p = b; else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      out[(y * width + x) * 4] = line[x * channels];
      out[(y * width + x) * 4 + 1] = line[x * channels + 1];
      out[(y * width + x) * 4 + 2] = line[x * channels + 2];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

export { sleep };
