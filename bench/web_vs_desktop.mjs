// The web build's figures beside the desktop build's, measured in one run:
//  - the download: every file of the site, raw and gzip -9;
//  - the time from asking for the page to the first menu frame in headless Chromium;
//  - a frame's work (events, step, drawing, showing) in an autoplayed battle in a 540x960
//    window: the browser's canvas, and the desktop build's window on SDL's offscreen driver.
// Usage: node bench/web_vs_desktop.mjs SITE_DIR DESKTOP_BINARY [RUNS]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { Browser } from "../web/test/browser.mjs";
import { serve } from "../web/serve.mjs";

const [site = "build/web/site", desktop = "build/release/app/quillstone", runsArg = "3"] = process.argv.slice(2);
const runs = Number(runsArg);
const battle = ["--scene", "World1-1-1", "--seed", "5", "--autoplay", "--frames", "1200", "--frame-stats"];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const statsOf = (line) => {
  const m = /frame-stats: (\d+) frames, median ([\d.]+) ms, p90 ([\d.]+) ms/.exec(line || "");
  if (!m) throw new Error(`no frame-stats line in: ${line}`);
  return { median: Number(m[2]), p90: Number(m[3]) };
};

let raw = 0, packed = 0;
for (const f of fs.readdirSync(site)) {
  const data = fs.readFileSync(path.join(site, f));
  raw += data.length;
  packed += zlib.gzipSync(data, { level: 9 }).length;
}
console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB with gzip -9`);

function desktopFrame() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quill-bench-"));
  const r = spawnSync(desktop, [...battle, "--data-dir", dir], {
    encoding: "utf8", env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy", QUILLSTONE_QUIET: "1" },
  });
  fs.rmSync(dir, { recursive: true, force: true });
  return statsOf(r.stdout.split("\n").find((l) => l.startsWith("frame-stats")));
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await Browser.launch();
try {
  const starts = [], web = [], native = [];
  for (let i = 0; i < runs; ++i) {
    const page = await browser.page();
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Emulation.setDeviceMetricsOverride", { width: 540, height: 960, deviceScaleFactor: 1, mobile: false });
    // a fresh storage each time: the first start a player sees
    await page.send("Storage.clearDataForOrigin", { origin: new URL(url).origin, storageTypes: "all" });
    const since = Date.now();
    await page.send("Page.navigate", { url });
    const first = await page.waitForConsole(/start-up: \d+ ms to the first frame/, { since, timeoutMs: 60000 });
    starts.push(first.t - since);

    await page.send("Page.addScriptToEvaluateOnNewDocument",
      { source: `window.quillstoneLaunch = ${JSON.stringify({ args: [...battle, "--data-dir", "/run/data"] })};` });
    const t = Date.now();
    await page.send("Page.navigate", { url });
    const line = await page.waitForConsole(/frame-stats:/, { since: t, timeoutMs: 120000 });
    web.push(statsOf(line.text));
    page.close();
    native.push(desktopFrame());
  }
  const w = median(web.map((s) => s.median)), d = median(native.map((s) => s.median));
  console.log(`first menu frame in headless Chromium: median ${median(starts)} ms of ${runs} (${starts.join(", ")})`);
  console.log(`battle frame, browser: median ${w.toFixed(2)} ms (runs ${web.map((s) => s.median.toFixed(2)).join(", ")}; p90 ${web.map((s) => s.p90.toFixed(2)).join(", ")})`);
  console.log(`battle frame, desktop: median ${d.toFixed(2)} ms (runs ${native.map((s) => s.median.toFixed(2)).join(", ")}; p90 ${native.map((s) => s.p90.toFixed(2)).join(", ")})`);
  console.log(`browser / desktop: ${(w / d).toFixed(2)}x`);
} finally {
  await browser.close();
  server.close();
}
