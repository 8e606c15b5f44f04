#!/usr/bin/env node
// Plays many SWF movies in the reference player (the Ruffle web build that
// ../shared/peer installs, in headless Chromium) within one browser session, and
// prints one JSON line per movie: {"file", "trace": [lines], "error"}.
//
//   peer_batch.js [--frames N] [--workers W] [--timeout MS] FILE.swf... | --list FILE
//
// Each movie gets a fresh player on a page that stays loaded (the WebAssembly
// module is compiled once per page), stepped on a virtual clock of exactly one
// frame period per frame, as ../shared/peer/ruffle-run does for a single movie.
// Only 127.0.0.1 is served; every other request is refused.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const net = require('net');
const zlib = require('zlib');

module.paths.push(path.join(os.homedir(), '.cache', 'swf-peer', 'node_modules'));

function usage(msg) {
  if (msg) process.stderr.write(`peer_batch: ${msg}\n`);
  process.stderr.write('usage: peer_batch.js [--frames N] [--workers W] [--timeout MS] FILE.swf... | --list FILE\n');
  process.exit(2);
}

function parseArgs(argv) {
  const o = { frames: 1, workers: 2, timeout: 20000, files: [] };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => { if (i + 1 >= argv.length) usage(`${a} needs a value`); return argv[++i]; };
    if (a === '--frames') o.frames = Math.max(1, parseInt(next(), 10) || 1);
    else if (a === '--workers') o.workers = Math.max(1, parseInt(next(), 10) || 1);
    else if (a === '--timeout') o.timeout = Math.max(1000, parseInt(next(), 10) || 20000);
    else if (a === '--list') o.files.push(...fs.readFileSync(next(), 'utf8').split('\n').filter(Boolean));
    else if (a.startsWith('-')) usage(`unknown option ${a}`);
    else o.files.push(a);
  }
  if (!o.files.length) usage('no movies');
  return o;
}

// Frame rate and stage size from the header (FWS or CWS).
function swfHeader(file) {
  const buf = fs.readFileSync(file);
  const sig = buf.toString('latin1', 0, 3);
  let body;
  if (sig === 'FWS') body = buf.subarray(8);
  else if (sig === 'CWS') body = zlib.inflateSync(buf.subarray(8), { finishFlush: zlib.constants.Z_SYNC_FLUSH });
  else return { rate: 24, w: 550, h: 400 };
  let bit = 0;
  const bits = (n) => { let v = 0; for (let k = 0; k < n; k++, bit++) v = v * 2 + ((body[bit >> 3] >> (7 - (bit & 7))) & 1); return v; };
  const sbits = (n) => { const v = bits(n); return n && v >= 2 ** (n - 1) ? v - 2 ** n : v; };
  const nb = bits(5);
  const x0 = sbits(nb), x1 = sbits(nb), y0 = sbits(nb), y1 = sbits(nb);
  const p = (bit + 7) >> 3;
  const rate = body[p + 1] + body[p] / 256;
  return { rate: rate > 0 ? rate : 24, w: Math.max(1, Math.round((x1 - x0) / 20)), h: Math.max(1, Math.round((y1 - y0) / 20)) };
}

// ---- page side (runs in the browser) --------------------------------------------

function pageInit() {
  const realNow = performance.now.bind(performance);
  const P = { realNow, traces: [], queue: [], vtime: 0, inflight: 0, fetches: 0 };
  window.__peer = P;
  // A trace reaches console.log (Ruffle's log adapter, at info level) and then the
  // trace observer; a warning reaches only console.log. A log line followed by the
  // observer with the same text is a trace, any other is a warning.
  let pending = null;
  P.flush = () => { if (pending !== null) { P.traces.push('Warning: ' + pending); pending = null; } };
  P.onTrace = (msg) => { if (pending !== null && pending === msg) pending = null; P.flush(); P.traces.push(msg); };
  const realLog = console.log.bind(console);
  console.log = (...args) => {
    const m = typeof args[0] === 'string' && /^%cINFO%c (\S*log_adapter\.rs):(\d+)%c ([\s\S]*)$/.exec(args[0]);
    if (!m) return realLog(...args);
    P.flush();
    pending = m[3];
    return undefined;
  };
  const track = (promise) => { P.inflight++; P.fetches++; const d = () => { P.inflight--; }; promise.then(d, d); return promise; };
  const realFetch = window.fetch.bind(window);
  window.fetch = (...a) => track(realFetch(...a));
  const realBuf = Response.prototype.arrayBuffer;
  Response.prototype.arrayBuffer = function arrayBuffer() { return track(realBuf.call(this)); };
  const mc = new MessageChannel();
  const waiting = [];
  mc.port1.onmessage = () => { const r = waiting.shift(); if (r) r(); };
  P.turn = () => new Promise((r) => { waiting.push(r); mc.port2.postMessage(0); });
  P.sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  P.settle = async (maxMs) => {
    const before = P.fetches;
    await P.turn();
    if (P.fetches === before && P.inflight === 0) return;
    const until = realNow() + maxMs;
    while (realNow() < until) {
      while (P.inflight > 0 && realNow() < until) await P.sleep(1);
      await P.sleep(0); await P.turn(); await P.turn();
      if (P.inflight === 0) return;
    }
  };
  // The virtual clock: time and animation frames move only in step(dt).
  let nextId = 1;
  performance.now = () => P.vtime;
  window.requestAnimationFrame = (cb) => { const id = nextId++; P.queue.push({ id, cb }); return id; };
  window.cancelAnimationFrame = (id) => { P.queue = P.queue.filter((e) => e.id !== id); };
  P.step = (dt) => { P.vtime += dt; const q = P.queue; P.queue = []; for (const e of q) e.cb(P.vtime); };
}

async function pagePlay({ url, base, frames, frameTime, w, h, timeout }) {
  const P = window.__peer;
  P.traces = []; P.queue = []; P.vtime = 0; // Ruffle takes the first tick's dt from time 0
  const stage = document.getElementById('stage');
  stage.textContent = '';
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = w + 'px'; player.style.height = h + 'px';
  stage.appendChild(player);
  const api = player.ruffle();
  let meta = false, observer = false, error = null;
  player.addEventListener('loadedmetadata', () => { meta = true; }, { once: true });
  api.load({
    url, base, autoplay: 'on', splashScreen: false, letterbox: 'off', contextMenu: 'off',
    unmuteOverlay: 'hidden', warnOnUnsupportedContent: false, showSwfDownload: false, logLevel: 'info',
    openUrlMode: 'deny', allowScriptAccess: false, backgroundExecutionMode: 'none', maxExecutionDuration: 15,
    scale: 'showAll',
  }).then(() => { api.traceObserver = (m) => P.onTrace(String(m)); observer = true; }, (e) => { error = String(e); });
  const t0 = P.realNow();
  while (!(meta && observer) && !error) {
    if (P.realNow() - t0 > timeout) { error = 'the movie did not load'; break; }
    await P.sleep(1);
  }
  if (!error) {
    await P.settle(5000);
    for (let i = 0; i < frames; i++) { P.step(frameTime + 1e-6); await P.settle(5000); }
  }
  P.flush();
  const trace = P.traces;
  player.remove(); // a disconnected player destroys its instance
  return { trace, error };
}

// ---- driver ----------------------------------------------------------------------

async function main() {
  const o = parseArgs(process.argv.slice(2));
  let chromium, ruffleDir;
  try { ({ chromium } = require('playwright-core')); } catch (_) { usage('playwright-core is missing (run ../shared/peer/setup)'); }
  try { ruffleDir = path.dirname(require.resolve('@ruffle-rs/ruffle/package.json')); } catch (_) { usage('@ruffle-rs/ruffle is missing'); }
  const exe = ['chromium', 'chromium-browser'].map((n) => (process.env.PATH || '').split(':').map((d) => path.join(d, n)))
    .flat().find((p) => { try { fs.accessSync(p, fs.constants.X_OK); return true; } catch (_) { return false; } });
  if (!exe) usage('no chromium on PATH');

  // Movies are served from their own folders as /d<k>/NAME, so relative loads find their neighbours.
  const dirs = [];
  const urlOf = (file) => {
    const dir = path.dirname(path.resolve(file));
    let k = dirs.indexOf(dir);
    if (k < 0) { dirs.push(dir); k = dirs.length - 1; }
    return `/d${k}/${encodeURIComponent(path.basename(file))}`;
  };
  const send = (res, root, rel) => {
    let full;
    try { full = path.resolve(root, '.' + path.posix.normalize('/' + decodeURIComponent(rel))); } catch (_) { res.writeHead(400); res.end(); return; }
    if (!full.startsWith(root + path.sep)) { res.writeHead(403); res.end(); return; }
    fs.readFile(full, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      const type = full.endsWith('.js') ? 'text/javascript' : full.endsWith('.wasm') ? 'application/wasm' : 'application/octet-stream';
      res.writeHead(200, { 'Content-Type': type, 'Content-Length': data.length });
      res.end(data);
    });
  };
  const server = http.createServer((req, res) => {
    const u = new URL(req.url, 'http://127.0.0.1');
    let m;
    if (u.pathname === '/page.html') {
      res.writeHead(200, { 'Content-Type': 'text/html' });
      res.end('<!doctype html><html><body style="margin:0"><div id="stage"></div><script src="/ruffle/ruffle.js"></script></body></html>');
    } else if (u.pathname.startsWith('/ruffle/')) send(res, ruffleDir, u.pathname.slice(8));
    else if ((m = /^\/d(\d+)\/(.*)$/.exec(u.pathname)) && dirs[+m[1]]) send(res, dirs[+m[1]], m[2]);
    else { res.writeHead(404); res.end(); }
  });
  const proxy = net.createServer((s) => { s.on('error', () => {}); s.destroy(); });
  const listen = (srv) => new Promise((r) => srv.listen(0, '127.0.0.1', () => r(srv.address().port)));
  const port = await listen(server);
  const proxyPort = await listen(proxy);
  const base = `http://127.0.0.1:${port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'peer-batch-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: exe, headless: true, viewport: { width: 800, height: 600 },
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--no-sandbox',
      '--disable-component-update', '--autoplay-policy=no-user-gesture-required', `--proxy-server=http://127.0.0.1:${proxyPort}`],
  });
  const openPage = async () => {
    const page = await context.newPage();
    await page.addInitScript(pageInit);
    await page.goto(`${base}/page.html`);
    await page.waitForFunction(() => window.RufflePlayer && window.RufflePlayer.newest, null, { timeout: 60000 });
    return page;
  };
  let next = 0;
  const results = new Array(o.files.length);
  let printed = 0;
  const flush = () => {
    while (printed < results.length && results[printed]) process.stdout.write(JSON.stringify(results[printed++]) + '\n');
  };
  const worker = async () => {
    let page = await openPage();
    while (next < o.files.length) {
      const i = next++;
      const file = o.files[i];
      let r;
      try {
        const hd = swfHeader(file);
        r = await Promise.race([
          page.evaluate(pagePlay, { url: base + urlOf(file), base: base + urlOf(file).replace(/[^/]*$/, ''), frames: o.frames,
            frameTime: 1000 / hd.rate, w: hd.w, h: hd.h, timeout: o.timeout }),
          new Promise((_, rej) => setTimeout(() => rej(new Error('timeout')), o.timeout + 20000)),
        ]);
      } catch (e) {
        r = { trace: [], error: String((e && e.message) || e) };
        try { await page.close(); } catch (_) { /* gone */ }
        page = await openPage(); // a crashed or stuck page is replaced
      }
      results[i] = { file, trace: r.trace, error: r.error };
      flush();
    }
    await page.close();
  };
  await Promise.all(Array.from({ length: Math.min(o.workers, o.files.length) }, worker));
  flush();
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
  process.exit(0); // keep-alive connections of the server would hold the process
}

main().catch((e) => { process.stderr.write(`peer_batch: ${(e && e.stack) || e}\n`); process.exit(1); });
