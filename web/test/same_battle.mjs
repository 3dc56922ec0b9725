// The same seeded battle, played by the same pointer script (or by the autoplayer), ends in the
// same state on the desktop and in the browser: both builds write a state dump, and the two
// must be equal byte for byte.
// Usage: node web/test/same_battle.mjs SITE_DIR DESKTOP_BINARY
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { Browser } from "./browser.mjs";
import { serve } from "../serve.mjs";

const [site = "build/web/site", desktop = "build/release/app/quillstone"] = process.argv.slice(2);
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const cases = [
  { scene: "TestStage1", seed: 1, script: "tests/fixtures/tools/plan_a_turn.txt" },
  { scene: "Guide1Scene", seed: 1, script: "tests/fixtures/tutorials/guide1.txt" },
  // enemies, their choices and the draws: a campaign stage played by the autoplayer, won, and
  // the next one begun
  { scene: "World1-1-1", seed: 5, extra: ["--autoplay", "--frames", "4000"] },
  // menus and the save: from the menu into the first lesson, won, and back; the saved record too
  { scene: "MenuScene", seed: 1, script: "tests/fixtures/tools/menu_to_training_and_back.txt", saved: "Data/SaveData.xml" },
];
if (!fs.existsSync(desktop)) {
  console.error(`same_battle: the desktop build ${desktop} is missing (make release)`);
  process.exit(2);
}

function runDesktop(c) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quill-desktop-"));
  const dump = path.join(dir, "dump.json");
  const r = spawnSync(desktop, ["--headless", "--scene", c.scene, "--seed", String(c.seed), ...(c.extra || []),
    ...(c.script ? ["--input", path.join(root, c.script)] : []), "--dump-state", dump, "--data-dir", path.join(dir, "data")],
    { encoding: "utf8", env: { ...process.env, QUILLSTONE_QUIET: "1" } });
  let text = fs.existsSync(dump) ? fs.readFileSync(dump, "utf8") : null;
  if (text !== null && c.saved) {
    const saved = path.join(dir, "data", c.saved);
    text += `\n${c.saved}:\n` + (fs.existsSync(saved) ? fs.readFileSync(saved, "utf8") : "(none)");
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return { code: r.status, text, err: r.stderr };
}

async function runWeb(browser, url, c) {
  const page = await browser.page();
  try {
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    const launch = {
      args: ["--headless", "--scene", c.scene, "--seed", String(c.seed), ...(c.extra || []),
        ...(c.script ? ["--input", "/run/script.txt"] : []), "--dump-state", "/run/dump.json", "--data-dir", "/run/data"],
      files: c.script ? { "/run/script.txt": fs.readFileSync(path.join(root, c.script), "utf8") } : {},
    };
    const { identifier } = await page.send("Page.addScriptToEvaluateOnNewDocument",
      { source: `window.quillstoneLaunch = ${JSON.stringify(launch)};` });
    await page.send("Page.navigate", { url });
    const code = await page.waitFor("window.quillstoneExitCode !== undefined", { timeoutMs: 120000, what: `the end of ${c.scene}` })
      .then(() => page.eval("window.quillstoneExitCode"));
    const read = (file) => `FS.analyzePath(${JSON.stringify(file)}).exists ? FS.readFile(${JSON.stringify(file)}, { encoding: "utf8" }) : null`;
    let text = await page.eval(read("/run/dump.json"));
    if (text !== null && c.saved) text += `\n${c.saved}:\n` + ((await page.eval(read(`/run/data/${c.saved}`))) ?? "(none)");
    await page.send("Page.removeScriptToEvaluateOnNewDocument", { identifier });
    return { code, text, err: page.console.filter((l) => l.type !== "log").slice(-5).map((l) => l.text).join("\n") };
  } finally {
    page.close();
  }
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await Browser.launch();
let failures = 0;
try {
  for (const c of cases) {
    const what = `${c.scene} --seed ${c.seed} ${c.script ? `--input ${path.basename(c.script)}` : c.extra.join(" ")}`;
    const d = runDesktop(c);
    const w = await runWeb(browser, url, c);
    const same = d.code === 0 && w.code === 0 && d.text !== null && d.text === w.text;
    console.log(`${same ? "ok  " : "FAIL"} ${what}: the same dump${c.saved ? " and save" : ""} on the desktop and in the browser` +
      (same ? ` (${d.text.length} bytes)` : ` (exit ${d.code} / ${w.code})`));
    if (!same) {
      failures++;
      const out = path.join(path.dirname(site), "test-web");
      fs.mkdirSync(out, { recursive: true });
      fs.writeFileSync(path.join(out, `${c.scene}.desktop.json`), d.text ?? `(none)\n${d.err}`);
      fs.writeFileSync(path.join(out, `${c.scene}.web.json`), w.text ?? `(none)\n${w.err}`);
      console.log(`     both dumps are in ${out}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failures === 0 ? 0 : 1);
