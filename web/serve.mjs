// A static server for the web build's folder: `node web/serve.mjs DIR [PORT] [HOST]`.
// 127.0.0.1 by default; HOST 0.0.0.0 lets a phone on the same network open it.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".json": "application/json", ".txt": "text/plain; charset=utf-8",
};

export async function serve(root, port = 0, host = "127.0.0.1") {
  root = path.resolve(root);
  if (!fs.existsSync(path.join(root, "index.html"))) {
    throw new Error(`${root} has no index.html: build it first (make web)`);
  }
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://x");
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n"); return; }
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                           "Cache-Control": "no-cache" });
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir = "build/web/site", port = "8080", host = "127.0.0.1"] = process.argv.slice(2);
  if (!/^\d+$/.test(port) || Number(port) < 1 || Number(port) > 65535) {
    console.error(`serve-web: PORT must be a whole number from 1 to 65535, not "${port}"`);
    process.exit(2);
  }
  serve(dir, Number(port), host).then((s) => {
    const a = s.address();
    console.log(`serving ${path.resolve(dir)} on http://${a.address}:${a.port}/ (Ctrl-C stops)`);
    if (host === "127.0.0.1") console.log("for a phone on this network: make serve-web HOST=0.0.0.0");
  }, (e) => { console.error(`serve-web: ${e.message}`); process.exit(1); });
}
