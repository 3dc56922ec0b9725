// make test-web: the web build in headless Chromium, in a phone's viewport, by touch.
// The menu renders; the back gesture asks before quitting, as Escape does; a tap starts the
// first training scene; a card is played by touch; a setting changed before a reload is still
// there after it. Then the two bad cases: storage refused (the game runs, unsaved, and says
// so) and no WebAssembly (a plain page says what is missing).
// Usage: node web/test/smoke.mjs SITE_DIR [SCREENSHOT_DIR]
import fs from "node:fs";
import path from "node:path";
import { Browser, decodePng, sleep } from "./browser.mjs";
import { serve } from "../serve.mjs";

const site = process.argv[2] || "build/web/site";
const shots = process.argv[3] || path.join(path.dirname(site), "test-web");
fs.mkdirSync(shots, { recursive: true });
const phone = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
const saveFile = "/home/web_user/.local/share/quillstone/Data/SaveData.xml";

let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? `: ${detail}` : ""}`);
  if (!ok) failures++;
  return ok;
}

// Where the object at `objectPath` is on screen, in CSS pixels, or null with the reason logged.
async function locate(page, objectPath) {
  const r = JSON.parse(await page.eval(`Module.ccall("quill_locate", "string", ["string"], [${JSON.stringify(objectPath)}])`));
  if (!r.found) return { found: false, why: r.why };
  const box = await page.eval(`(() => { const b = canvas.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; })()`);
  return { found: true, x: box[0] + r.x * box[2], y: box[1] + r.y * box[3] };
}

async function waitLocate(page, objectPath, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await locate(page, objectPath);
    if (last.found) return last;
    await sleep(50);
  }
  throw new Error(`${objectPath} did not show within ${timeoutMs} ms (${last && last.why})`);
}

async function touch(page, type, at) {
  await page.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x: at.x, y: at.y }] });
}

async function tap(page, at) {
  await touch(page, "touchStart", at);
  await sleep(50);
  await touch(page, "touchEnd", at);
  await sleep(100);
}

async function tapObject(page, objectPath) {
  await tap(page, await waitLocate(page, objectPath));
}

async function drag(page, from, to, steps = 12) {
  await touch(page, "touchStart", from);
  await sleep(40);
  for (let i = 1; i <= steps; ++i) {
    await touch(page, "touchMove", { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await sleep(25);
  }
  await touch(page, "touchEnd", to);
  await sleep(100);
}

// The menu as drawn: a picture of many colours, the sky above and the dark tab bar below.
function menuLooksRight(png) {
  const { width, height, pixels } = decodePng(png);
  const at = (x, y) => { const i = (y * width + x) * 4; return [pixels[i], pixels[i + 1], pixels[i + 2]]; };
  const colours = new Set();
  let lit = 0, n = 0;
  for (let y = 0; y < height; y += 4) for (let x = 0; x < width; x += 4) {
    const [r, g, b] = at(x, y);
    colours.add((r << 16) | (g << 8) | b);
    if (r + g + b > 120) lit++;
    n++;
  }
  const sky = at(Math.floor(width / 2), Math.floor(height * 0.02));
  const bar = at(Math.floor(width * 0.3), Math.floor(height * 0.985));
  return {
    ok: colours.size > 400 && lit / n > 0.6 && sky[2] > sky[0] + 40 && bar[0] + bar[1] + bar[2] < 150,
    detail: `${width}x${height}, ${colours.size} colours sampled, ${Math.round((100 * lit) / n)}% lit, sky rgb(${sky}), bar rgb(${bar})`,
  };
}

async function openGame(page, url) {
  const since = Date.now();
  await page.send("Page.navigate", { url });
  const line = await page.waitForConsole(/start-up: \d+ ms to the first frame/, { since, timeoutMs: 60000 });
  return line.t - since;
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await Browser.launch();
let page;
try {
  page = await browser.page();
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", phone);
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

  const firstFrameMs = await openGame(page, url);
  console.log(`     first menu frame ${firstFrameMs} ms after the page was asked for`);
  check(page.console.some((c) => /Data文件夹 创建成功/.test(c.text)), "a first start makes the data folder");
  await sleep(800);  // the menu's entrance settles
  const png = await page.screenshot();
  fs.writeFileSync(path.join(shots, "menu.png"), png);
  const look = menuLooksRight(png);
  check(look.ok, "the menu renders", look.detail);

  // The browser's back gesture is the back key: with nothing else open, the quit question.
  await page.eval("history.back()");
  const asked = await waitLocate(page, "ConfirmDialog/Panel", 5000).then(() => true, () => false);
  check(asked, "the back gesture asks whether to quit");
  if (asked) {
    await tapObject(page, "ConfirmDialog/Panel/BtnNo");
    await sleep(200);
    check(!(await locate(page, "ConfirmDialog/Panel")).found, "and 取消 closes the question");
  }

  // A setting, saved as on the desktop: 2x speed.
  await tapObject(page, "TabBar/BtnSetting");
  await tapObject(page, "SettingPanel/Speed/BtnSpeed");
  await sleep(300);
  const saved = await page.eval(`FS.readFile(${JSON.stringify(saveFile)}, { encoding: "utf8" })`);
  check(/Speed="2x"/.test(saved), "the speed setting is written to the save", saved.match(/<Setting[^>]*>/)?.[0]);

  // The first training scene, by a tap on 开始.
  await tapObject(page, "TabBar/BtnStage");
  await tapObject(page, "StagePanel/BtnBegin");
  const panel1 = await waitLocate(page, "Canvas/Guide1/Panel1", 20000).then(() => true, (e) => (console.log(`     ${e.message}`), false));
  check(panel1, "a tap on 开始 starts the first training scene");

  if (panel1) {
    // Two panels of welcome, tapped away as a player would, then 殴打 dragged into the slot.
    const middle = await page.eval(`(() => { const b = canvas.getBoundingClientRect(); return { x: b.left + b.width / 2, y: b.top + b.height * 0.36 }; })()`);
    await sleep(900);
    await tap(page, middle);
    await waitLocate(page, "Canvas/Guide1/Panel2");
    await sleep(900);
    await tap(page, middle);
    await waitLocate(page, "Canvas/Guide1/Panel3");
    await sleep(300);
    const card = await waitLocate(page, "Canvas/BottomArea/Hand/[0]");
    const slot = await waitLocate(page, "Canvas/BottomArea/Slot0");
    await drag(page, card, slot);
    const played = await waitLocate(page, "Canvas/Guide1/Panel4", 5000).then(() => true, () => false);
    fs.writeFileSync(path.join(shots, "card-played.png"), await page.screenshot());
    check(played, "a card dragged into the slot by touch is played (the tutorial goes on)");
  }

  // A reload: the save comes back from the browser's storage, the packaged one is not copied again.
  await sleep(500);
  const since = Date.now();
  await page.send("Page.reload", {});
  await page.waitForConsole(/start-up: \d+ ms to the first frame/, { since, timeoutMs: 60000 });
  const again = await page.eval(`FS.readFile(${JSON.stringify(saveFile)}, { encoding: "utf8" })`);
  check(/Speed="2x"/.test(again), "after a reload the save still has the setting", again.match(/<Setting[^>]*>/)?.[0]);
  check(!page.console.some((c) => c.t >= since && /Data文件夹 创建成功/.test(c.text)),
    "after a reload the data folder is there already");
  const errors = page.console.filter((c) => c.type === "exception");
  check(errors.length === 0, "no script errors", errors.map((e) => e.text).join("; "));
  page.close();
  page = null;

  // Private mode: IndexedDB refused. The game still starts and says that nothing is kept.
  page = await browser.page();
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", phone);
  let refuse = await page.send("Page.addScriptToEvaluateOnNewDocument", { source:
    `Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("The user denied permission", "SecurityError"); } });` });
  await openGame(page, url);
  const noticeText = await page.eval(`getComputedStyle(notice).display !== "none" ? notice.textContent : ""`);
  check(/进度不会保存/.test(noticeText), "storage refused: the page says progress will not be saved", noticeText);
  check(page.console.some((c) => /will not be kept .*progress and the log will not be saved/.test(c.text)),
    "storage refused: the game runs, and knows it saves nothing");
  await page.send("Page.removeScriptToEvaluateOnNewDocument", { identifier: refuse.identifier });

  // No WebAssembly at all: a plain page, in words.
  refuse = await page.send("Page.addScriptToEvaluateOnNewDocument", { source: "delete window.WebAssembly;" });
  await page.send("Page.navigate", { url });
  const plainText = await page.waitFor(`getComputedStyle(plain).display !== "none" && plain.textContent`, { timeoutMs: 10000 })
    .catch(() => "");
  check(/WebAssembly/.test(plainText) && !(await page.eval("typeof Module !== 'undefined' && !!Module.calledRun")),
    "no WebAssembly: a plain page says so and the game is not loaded", plainText);
  await page.send("Page.removeScriptToEvaluateOnNewDocument", { identifier: refuse.identifier });
} catch (e) {
  check(false, "the run", e.message);
} finally {
  if (page) page.close();
  await browser.close();
  server.close();
}
console.log(failures === 0 ? "test-web: all passed" : `test-web: ${failures} failed (pictures in ${shots})`);
process.exit(failures === 0 ? 0 : 1);
