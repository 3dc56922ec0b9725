// Headless Chromium driven over the DevTools protocol: the pieces the web tests share.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The protocol goes over a pipe (--remote-debugging-pipe: file descriptors 3 and 4, messages
// ended by a NUL byte), so no port is opened and no WebSocket client is needed.
export class Browser {
  static async launch({ profile } = {}) {
    const dir = profile || fs.mkdtempSync(path.join(os.tmpdir(), "quill-chromium-"));
    const exe = process.env.CHROMIUM || "chromium";
    // --no-sandbox: Chromium refuses to run as root with its sandbox.
    const proc = spawn(exe, ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
      "--remote-debugging-pipe", `--user-data-dir=${dir}`, "about:blank"],
      { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const b = new Browser(proc, dir, !profile);
    proc.stderr.on("data", (d) => { b.stderr = (b.stderr + d).slice(-4000); });
    const started = new Promise((_, reject) => {
      proc.once("error", (e) => reject(new Error(`${exe} could not start: ${e.message}`)));
      proc.once("exit", () => reject(new Error(`${exe} exited at start:\n${b.stderr}`)));
    });
    let timer;
    const version = await Promise.race([
      b.send("Browser.getVersion"),
      started,
      new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${exe} did not answer within 20 s:\n${b.stderr}`)), 20000); }),
    ]).finally(() => clearTimeout(timer));
    b.version = version.product;
    return b;
  }

  constructor(proc, dir, ownsProfile) {
    this.proc = proc; this.dir = dir; this.ownsProfile = ownsProfile; this.stderr = "";
    this.next = 1; this.pending = new Map(); this.sessions = new Map();
    this.out = proc.stdio[3];
    this.out.on("error", () => {});  // a browser gone is reported by the calls waiting on it
    let buffered = Buffer.alloc(0);
    proc.stdio[4].on("data", (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      for (let end = buffered.indexOf(0); end >= 0; end = buffered.indexOf(0)) {
        const msg = JSON.parse(buffered.subarray(0, end).toString("utf8"));
        buffered = buffered.subarray(end + 1);
        this.receive(msg);
      }
    });
  }

  receive(msg) {
    if (msg.id && this.pending.has(msg.id)) {
      const { resolve, reject, method } = this.pending.get(msg.id);
      this.pending.delete(msg.id);
      if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
      else resolve(msg.result);
    } else if (msg.sessionId && this.sessions.has(msg.sessionId)) {
      this.sessions.get(msg.sessionId).event(msg);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.out.write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // A new tab, driven through its own session.
  async page() {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    this.sessions.set(sessionId, page);
    return page;
  }

  async close() {
    if (this.proc.exitCode === null) {
      this.send("Browser.close").catch(() => {});
      for (let i = 0; i < 40 && this.proc.exitCode === null; ++i) await sleep(50);
      if (this.proc.exitCode === null) this.proc.kill("SIGKILL");
    }
    if (this.ownsProfile) fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser; this.sessionId = sessionId; this.targetId = targetId;
    this.console = [];
  }

  event(msg) {
    if (msg.method === "Runtime.consoleAPICalled") {
      const text = msg.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
      this.console.push({ t: Date.now(), type: msg.params.type, text });
      if (process.env.QUILL_WEB_VERBOSE) console.log(`  [page] ${text}`);
    } else if (msg.method === "Runtime.exceptionThrown") {
      const d = msg.params.exceptionDetails;
      this.console.push({ t: Date.now(), type: "exception", text: d.exception?.description || d.text });
    }
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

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

  close() { this.browser.send("Target.closeTarget", { targetId: this.targetId }).catch(() => {}); }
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
