// Plays the browser build in headless Chromium, served by crumbelo-service: with touch events as a phone
// sends them, the title, a recipe to its ending and the replay, saving a picture (a download), then a
// reload that keeps the identity file; with mouse clicks, the title, a recipe card and the first station
// until a gesture of the mouse has cut (the input path is the only difference, and the whole recipe in
// real time is minutes). Follows the game's `expect` lines from the page's console (the web build writes
// its event log there), as --autoplay does. CRUMBELO_WEB_MODES=touch,mouse:full plays the mouse's recipe
// to the end as well.
// Usage: node play.mjs SERVICE_BINARY WEB_DIR OUT_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [serviceBin, webDir, outDir] = process.argv.slice(2);
if (!serviceBin || !webDir || !outDir) {
  console.error('usage: node play.mjs SERVICE_BINARY WEB_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const REACTION_MS = 350;          // as the autoplay: a child answers a little after the game asks
const SAME_OFFER_TIMES = 3;
const GAME_TIMEOUT_MS = 240000;   // one whole recipe, title to replay
const figures = {};

function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('chromium is not on PATH (scripts/install-deps.sh installs it)');
}

function startService() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'crumbelo-web-'));
  const child = spawn(serviceBin, ['--port', '0', '--data', data, '--web', webDir, '--log', path.join(data, 'service.log')], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /listening on (\S+)/.exec(out);
      if (m) resolve({ child, base: m[1], data });
    });
    child.on('exit', (code) => reject(new Error('crumbelo-service ended with ' + code + ': ' + out)));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Player {
  constructor(page, mode, label) {
    this.page = page;
    this.mode = mode;   // 'touch' or 'mouse'
    this.label = label;
    this.events = [];
    this.offers = [];
    this.offeredAt = -1;
    this.offeredWall = 0;
    this.taken = new Map();
    this.errors = [];
    page.on('console', (msg) => {
      const text = msg.text();
      if (msg.type() === 'error') this.errors.push(text);
      if (!text.startsWith('{')) return;
      let e;
      try { e = JSON.parse(text); } catch { return; }
      this.heard(e);
    });
    page.on('pageerror', (err) => this.errors.push(String(err)));
    page.on('crash', () => console.error(label + ': the page crashed'));
  }

  heard(e) {
    this.events.push(e);
    if (e.ev === 'scene') this.taken.clear();
    if (e.ev !== 'expect') return;
    if (e.what === 'none') { this.offers = []; return; }
    if (!Array.isArray(e.path) || e.path.length === 0) return;
    if (this.offeredAt !== e.t) this.offers = [];
    this.offers.push(e);
    this.offeredAt = e.t;
    this.offeredWall = Date.now();
  }

  async waitFor(pred, what, timeoutMs = 20000) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const hit = this.events.find((e, i) => pred(e, i));
      if (hit) return hit;
      await sleep(50);
    }
    throw new Error(`${this.label}: no ${what} within ${timeoutMs} ms`);
  }

  async toPage(p) {
    const box = await this.page.locator('#canvas').boundingBox();
    return { x: box.x + (p[0] / 480) * box.width, y: box.y + (p[1] / 800) * box.height };
  }

  async touch(type, pts) {
    const cdp = this.cdp || (this.cdp = await this.page.context().newCDPSession(this.page));
    const touchPoints = pts.map((p) => ({ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }));
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // One finger along the path: down at the first point, a frame apart through the rest, up at the last.
  async gesture(expect) {
    const pts = [];
    for (const p of expect.path) pts.push(await this.toPage(p));
    const repeat = Math.max(1, expect.repeat || 1);
    const seq = [pts[0]];
    for (let r = 0; r < repeat; r++) for (let i = r === 0 ? 1 : 0; i < pts.length; i++) seq.push(pts[i]);
    const last = seq[seq.length - 1];
    const frame = 1000 / 60;
    if (this.mode === 'touch') {
      await this.touch('touchStart', [seq[0]]);
      for (let i = 1; i < seq.length; i++) { await sleep(frame); await this.touch('touchMove', [seq[i]]); }
      if (expect.hold) await sleep(expect.hold * 1000);
      await sleep(frame);
      await this.touch('touchEnd', []);
    } else {
      const m = this.page.mouse;
      await m.move(seq[0].x, seq[0].y);
      await m.down();
      for (let i = 1; i < seq.length; i++) { await sleep(frame); await m.move(seq[i].x, seq[i].y); }
      if (expect.hold) await sleep(expect.hold * 1000);
      await sleep(frame);
      await m.up();
    }
  }

  choose(prefer) {
    const uses = (o) => this.taken.get(JSON.stringify(o)) || 0;
    if (prefer) {
      const o = this.offers.find((x) => x.target === prefer);
      if (o) return o;
    }
    for (const o of this.offers) if (uses(o) < SAME_OFFER_TIMES) return o;
    return this.offers.reduce((a, b) => (uses(b) < uses(a) ? b : a));
  }

  // Follows the offers until `done` holds; `prefer(offers)` may name the target to take.
  async play(done, prefer, timeoutMs = GAME_TIMEOUT_MS) {
    const end = Date.now() + timeoutMs;
    while (!done()) {
      if (Date.now() > end) throw new Error(`${this.label}: the game did not get there; last events: ` +
        JSON.stringify(this.events.slice(-8)));
      if (this.offers.length && Date.now() - this.offeredWall >= REACTION_MS) {
        const o = this.choose(prefer && prefer(this.offers));
        this.offers = [];
        this.taken.set(JSON.stringify(o), (this.taken.get(JSON.stringify(o)) || 0) + 1);
        await this.gesture(o);
      } else {
        await sleep(30);
      }
    }
  }
}

async function frameRate(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    function tick(now) {
      frames++;
      if (now - start < ms) requestAnimationFrame(tick); else resolve((frames * 1000) / (now - start));
    }
    requestAnimationFrame(tick);
  }), ms);
}

// The events that show a station took a gesture (the first station cuts; others stir, light, fry...).
const STATION_WORK = new Set(['cut', 'cut_done', 'burner', 'pot_act', 'stir', 'fry_pick', 'plateDeco']);

async function run(browser, base, mode, full) {
  const label = mode + (full ? ' run' : ' run (the first station)');
  const context = await browser.newContext({
    viewport: { width: 480, height: 800 }, hasTouch: mode === 'touch', isMobile: mode === 'touch',
    acceptDownloads: true,
  });
  const page = await context.newPage();
  const player = new Player(page, mode, label);
  const fetched2x = [];
  page.on('request', (r) => { if (/crumbelo-2x\./.test(r.url())) fetched2x.push(r.url()); });
  const started = Date.now();
  await page.goto(base + '/web/');
  // The title waits for its tap.
  const title = await player.waitFor((e) => e.ev === 'expect' && e.what === 'tap' && !e.target, 'title', 30000);
  const titleMs = Date.now() - started;
  await sleep(600);
  if (mode === 'touch') {
    figures.titleMs = titleMs;
    figures.startedMs = await page.evaluate(() => window.crumbeloStartedMs);
    await page.screenshot({ path: path.join(outDir, 'title.png') });
  }
  void title;
  if (fetched2x.length) throw new Error(label + ': a page at one device pixel per CSS pixel fetched ' + fetched2x[0]);
  // Title -> recipe cards -> the first station.
  await player.play(() => player.events.some((e) => e.ev === 'scene'), null, 60000);
  const sceneAt = player.events.length;
  await player.play(() => player.events.some((e, i) => i >= sceneAt && e.ev === 'expect' && e.what !== 'none' &&
    !/^menu\d$/.test(e.target || '')), null, 30000);
  if (mode === 'touch') {
    await sleep(1500);
    figures.stationFps = await frameRate(page, 3000);
    await page.screenshot({ path: path.join(outDir, 'station.png') });
  }
  if (!full) {
    await player.play(() => player.events.some((e, i) => i >= sceneAt && (STATION_WORK.has(e.ev) ||
      (e.ev === 'scene' && i > sceneAt))), null, 60000);
    if (player.errors.length) throw new Error(label + ': console errors: ' + player.errors.join(' | '));
    await context.close();
    console.log(`${label}: title in ${titleMs} ms, a recipe card and the first station's gesture taken`);
    return;
  }
  // On to the ending; there save a picture once, then play again.
  let saved = false;
  const downloads = [];
  page.on('download', (d) => downloads.push(d));
  await player.play(() => player.events.some((e) => e.ev === 'ending'), null);
  await sleep(1500);
  if (mode === 'touch') await page.screenshot({ path: path.join(outDir, 'ending.png') });
  const endingAt = player.events.length;
  await player.play(
    () => player.events.slice(endingAt).some((e) => e.ev === 'ending_button' && e.name === 'replayBtn'),
    (offers) => {
      if (!offers.some((o) => o.target === 'replayBtn')) return null;
      saved = saved || player.events.some((e) => e.ev === 'save' && e.ok);
      return saved ? 'replayBtn' : 'photoBtn';
    }, 60000);
  const save = player.events.find((e) => e.ev === 'save');
  if (!save || !save.ok) throw new Error(label + ': the picture was not saved: ' + JSON.stringify(save));
  const end = Date.now() + 10000;
  while (!downloads.length && Date.now() < end) await sleep(50);
  if (!downloads.length) throw new Error(label + ': saving the picture offered no download');
  const file = path.join(outDir, mode + '-' + downloads[0].suggestedFilename());
  await downloads[0].saveAs(file);
  const png = fs.readFileSync(file);
  if (png.length < 1000 || png.toString('latin1', 1, 4) !== 'PNG')
    throw new Error(label + ': the download is not a picture (' + png.length + ' bytes)');
  // The replay: a rating question may come first (answered in the game's own dialog), then the
  // recipe cards again.
  const replayAt = player.events.length;
  await player.play(() => player.events.slice(replayAt).some((e) => e.ev === 'expect' && /^menu\d$/.test(e.target || '')),
    null, 30000);

  // The identity file survives a reload (IndexedDB).
  const identityBefore = await readIdentity(page);
  if (!identityBefore) throw new Error(label + ': no identity file in the browser storage');
  const reloaded = new Player(page, mode, label + ' after reload');
  player.errors.forEach((e) => reloaded.errors.push(e));
  page.removeAllListeners('console');
  page.removeAllListeners('pageerror');
  const again = new Player(page, mode, label + ' after reload');
  await page.reload();
  await again.waitFor((e) => e.ev === 'expect' && e.what === 'tap' && !e.target, 'title after reload', 30000);
  const identityAfter = await readIdentity(page);
  if (identityAfter !== identityBefore)
    throw new Error(label + `: the identity file changed over a reload (${identityBefore} -> ${identityAfter})`);
  const errors = player.errors.concat(again.errors);
  if (errors.length) throw new Error(label + ': console errors: ' + errors.join(' | '));
  await context.close();
  if (mode === 'touch') console.log('figures: ' + JSON.stringify(figures));
  console.log(`${label}: title in ${titleMs} ms, recipe played to its ending and the replay, ` +
    `picture ${path.basename(file)} (${png.length} bytes), identity kept over a reload`);
}

// A screen of twice the density: the page draws the canvas at its device pixels, fetches the second
// package and the game takes its pictures drawn at twice the resolution up to the title.
async function highDensity(browser, base) {
  const context = await browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  const player = new Player(page, 'mouse', 'high-density run');
  const fetched2x = [];
  page.on('request', (r) => { if (/crumbelo-2x\.data/.test(r.url())) fetched2x.push(r.url()); });
  const started = Date.now();
  await page.goto(base + '/web/');
  await player.waitFor((e) => e.ev === 'expect' && e.what === 'tap' && !e.target, 'title at devicePixelRatio 2', 30000);
  figures.titleMs2x = Date.now() - started;
  const info = await page.evaluate(() => ({ scale: window.crumbeloArtScale, w: Module.canvas.width, h: Module.canvas.height,
    sheet: FS.analyzePath('/assets/AtlasTextureBg@2x.png').exists }));
  if (info.scale !== 2 || info.w !== 960 || info.h !== 1600 || !info.sheet || !fetched2x.length)
    throw new Error('high-density run: ' + JSON.stringify(info) + ', fetched ' + fetched2x.length + ' second packages');
  await sleep(600);
  await page.screenshot({ path: path.join(outDir, 'title-2x.png') });
  if (player.errors.length) throw new Error('high-density run: console errors: ' + player.errors.join(' | '));
  await context.close();
  console.log(`high-density run: canvas ${info.w} x ${info.h}, pictures at scale 2, title in ${figures.titleMs2x} ms`);
}

async function readIdentity(page) {
  return page.evaluate(() => {
    const p = '/storage/private/com.plindo.kq.data1';
    return FS.analyzePath(p).exists ? FS.readFile(p, { encoding: 'utf8' }) : null;
  });
}

const service = await startService();
let browser;
let status = 0;
try {
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  // The touch run plays the whole recipe; the mouse run the first station unless it says ':full'.
  for (const m of (process.env.CRUMBELO_WEB_MODES || 'touch:full,mouse').split(',')) {
    const [mode, how] = m.split(':');
    await run(browser, service.base, mode, how === 'full' || (how === undefined && mode === 'touch'));
  }
  await highDensity(browser, service.base);
  const size = (f) => fs.statSync(path.join(webDir, f)).size;
  const sizes = ['crumbelo.js', 'crumbelo.wasm', 'crumbelo.data', 'index.html'].map(size);
  figures.downloadMB = +(sizes.reduce((a, b) => a + b, 0) / 1e6).toFixed(1);
  figures.download2xMB = +((sizes.reduce((a, b) => a + b, 0) + size('crumbelo-2x.js') + size('crumbelo-2x.data')) / 1e6).toFixed(1);
  if (figures.stationFps) figures.stationFps = +figures.stationFps.toFixed(1);
  console.log('figures: ' + JSON.stringify(figures));
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  if (figures.downloadMB > 25) throw new Error(`the download is ${figures.downloadMB} MB (at most 25)`);
} catch (err) {
  console.error(String(err && err.stack || err));
  status = 1;
} finally {
  if (browser) await browser.close();
  service.child.kill('SIGTERM');
}
process.exit(status);
