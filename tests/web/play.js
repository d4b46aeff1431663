#!/usr/bin/env node
// Plays the browser build (build/web/) in Debian's Chromium, headless, through puppeteer-core:
// the first road (the age question, the cover, the bride's dress-up with an item chosen, Done),
// the saves in the page's file system, a reload, a snapshot into the album, touch and mouse
// input, the page closed right after a confirmed save and opened again, the page served
// without the isolation headers, and the cover against the headless desktop build's picture.
// Where each control is, and what the road saves, comes from the desktop build playing the same
// road headless (build/release/wedding). It prints what it measured: sizes, bytes and time to
// the first frame, the heap after the road, frame times.
//
// usage: node tests/web/play.js   (after scripts/build-web and the release build; WEB_KEEP=1
// keeps its folder, with the pictures it compared, and WEB_SHOTS=1 adds one after each step)
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const desktop = path.join(root, 'build', 'release', 'wedding');
const webDir = path.join(root, 'build', 'web');
const W = 540, H = 960;          // a 9:16 page: the game has all of it
const K = H / 1280;              // canvas units to page pixels
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'wedding-web-'));
// The game's options, as the page takes them; real time runs in the page, so every wait is
// longer than the headless road's.
const query = '?renderer=software&ads=offline&seed=5';
const slack = 1.4;

let failures = 0;
function check(ok, what, detail) {
  console.log((ok ? 'ok: ' : 'FAILED: ') + what + (detail !== undefined ? ' (' + detail + ')' : ''));
  if (!ok) failures++;
  return ok;
}
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

// ---- the desktop build, headless, on the same road
function headless(name, lines, args) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir, { recursive: true });
  const script = path.join(dir, 'road.txt');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const out = execFileSync(desktop, ['--headless', '--screen', `${W}x${H}`, '--ads', 'offline', '--seed', '5',
    '--data-dir', path.join(dir, 'data'), '--prefs-dir', path.join(dir, 'prefs'),
    '--pictures-dir', path.join(dir, 'pictures'), ...(args || []), '--script', script], { encoding: 'utf8' });
  return { dir, out };
}
// Where a tap on a control lands, from the desktop's "print" of it (screen pixels, origin
// top-left, the same on a page of the same size).
function placesIn(out) {
  const places = {};
  for (const m of out.matchAll(/^print: (\S+) active=yes .* tap=\(([-\d.]+), ([-\d.]+)\)$/gm))
    places[m[1].split('/').pop()] = { x: +m[2], y: +m[3] };
  return places;
}
// Option N of a drop-down list opens below it: the list is 72 units high, its options 64 each.
function optionOf(list, n) {
  return { x: list.x, y: list.y + (36 + 64 * n + 32) * K };
}

// A road is taps of named controls and options of drop-down lists, each with its wait.
function probeLines(road) {
  const lines = ['frames 2'];
  for (const s of road) {
    lines.push(`print ${s.tap || s.list}`);
    lines.push(s.tap ? `tap ${s.tap}` : `select ${s.list} ${s.option}`);
    lines.push(`wait ${s.wait}`);
  }
  return lines;
}

const ageRoad = [
  { list: 'yearDropdown', option: 3, wait: 0.3 },
  { list: 'monthDropdown', option: 1, wait: 0.3 },
  { list: 'dayDropdown', option: 1, wait: 0.3 },
  { tap: 'OkBtn', wait: 0.5 },
];
const dressRoad = [
  { tap: 'Play', wait: 2.2 },
  { tap: 'Level2', wait: 2.5 },
  { tap: 'Category2', wait: 0.8 },
  { tap: 'Item3', wait: 1 },
  { tap: 'Done', wait: 2.2 },
];
const hiddenRoad = [
  { tap: 'Category2', wait: 0.8 },
  { tap: 'Item4', wait: 1 },
];
// Into the album with one picture in it, and its export (the desktop's gallery folder, the
// page's download).
const galleryRoad = [
  { tap: 'SnapShot', wait: 0.3 },
  { tap: 'SaveToAlbumBtn', wait: 0.6 },
  { tap: 'CloseFrame', wait: 0.5 },
  { tap: 'Done', wait: 2.2 },
  { tap: 'Level8', wait: 2.5 },
  { tap: 'SaveToGalleryBtn', wait: 1 },
];
const snapRoad = [
  { tap: 'Play', wait: 2.2 },
  { tap: 'Level2', wait: 2.5 },
  { tap: 'SnapShot', wait: 0.3 },
  { tap: 'SaveToAlbumBtn', wait: 0.6 },
];

// ---- the page
function serve(extra) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'web', 'serve.py'), '--port', '0', ...extra, webDir],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    child.stdout.once('data', (d) => resolve({ child, url: d.toString().trim() }));
    child.once('exit', (code) => reject(new Error('the server stopped (' + code + ')')));
  });
}

async function open(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true });
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  page.on('console', (m) => { if (/error/i.test(m.text())) console.log('page: ' + m.text()); });
  const client = await page.target().createCDPSession();
  await page.goto(url, { waitUntil: 'load' });
  return { page, client };
}
async function started(page, seconds) {
  try {
    await page.waitForFunction(() => window.weddingPage && window.weddingPage.state === 'playing',
      { timeout: 30000 });
  } catch (e) {
    return false;
  }
  await sleep(seconds);
  return true;
}
async function touch(p, x, y) {
  await p.client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await sleep(0.05);
  await p.client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
// Plays a road on the page: touch for most controls, the mouse for every third one.
async function play(p, road, places) {
  let i = 0;
  for (const s of road) {
    const at = places[s.tap || s.list];
    if (!at) throw new Error('no place for ' + (s.tap || s.list));
    const press = (++i % 3 === 0) ? (x, y) => p.page.mouse.click(x, y) : (x, y) => touch(p, x, y);
    await press(at.x, at.y);
    if (s.list) {
      await sleep(0.4);
      const o = optionOf(at, s.option);
      await press(o.x, o.y);
    }
    await sleep(s.wait * slack);
    if (process.env.WEB_SHOTS) await p.page.screenshot({ path: path.join(work, `step-${++shots}-${s.tap || s.list}.png`) });
  }
}
let shots = 0;
const readText = (page, file) => page.evaluate((f) => {
  try { return FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return null; }
}, file);

// How alike two pictures are: the share of pixels within 8 levels in every channel, and the
// mean difference; both read by the page's own image decoder.
async function compare(browser, a, b) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (a, b) => {
    const load = async (data) => createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: false };
    const pixels = (bmp) => {
      const c = new OffscreenCanvas(bmp.width, bmp.height);
      const g = c.getContext('2d');
      g.drawImage(bmp, 0, 0);
      return g.getImageData(0, 0, bmp.width, bmp.height).data;
    };
    const [p, q] = [pixels(x), pixels(y)];
    let close = 0, sum = 0, box = null;
    for (let i = 0; i < p.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(p[i + c] - q[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst <= 8) {
        close++;
      } else {
        const at = i / 4, x0 = at % x.width, y0 = Math.floor(at / x.width);
        box = box ? [Math.min(box[0], x0), Math.min(box[1], y0), Math.max(box[2], x0), Math.max(box[3], y0)]
                  : [x0, y0, x0, y0];
      }
    }
    // Where they differ: the smallest box around every pixel beyond 8 levels.
    return { size: true, close: close / (p.length / 4), mean: sum / (p.length / 4 * 3), box };
  }, a.toString('base64'), b.toString('base64'));
  await page.close();
  return result;
}

// The page's frames over some seconds: how often they came (the median and the 95th
// percentile of the intervals) and the main thread's busy time per frame (DevTools' task
// duration, which the game's frame is nearly all of).
async function frameTimes(p, seconds) {
  await p.client.send('Performance.enable');
  const busy = async () => (await p.client.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const before = await busy();
  const intervals = await p.page.evaluate((s) => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const end = last + s * 1000;
    const tick = (now) => {
      times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick); else resolve(times);
    };
    requestAnimationFrame(tick);
  }), seconds);
  const after = await busy();
  intervals.sort((a, b) => a - b);
  const round = (v) => Math.round(v * 100) / 100;
  return { frames: intervals.length, medianInterval: round(intervals[intervals.length >> 1]),
    p95Interval: round(intervals[Math.floor(intervals.length * 0.95)]),
    busyPerFrame: round((after - before) * 1000 / intervals.length) };
}

async function main() {
  for (const f of [desktop, path.join(webDir, 'index.html'), path.join(webDir, 'wedding.wasm')])
    if (!fs.existsSync(f)) throw new Error(f + ' is missing: build the release preset and scripts/build-web first');

  // The desktop's road: where the controls are, and what it leaves in its files.
  const first = headless('first', ['frames 2', 'wait 1.5', 'screenshot ' + path.join(work, 'cover-desktop-asked.png'),
    ...probeLines(ageRoad).slice(1), ...probeLines(dressRoad).slice(1)]);
  const places = placesIn(first.out);
  const snap = headless('snap', [...probeLines(snapRoad), 'expect file albumFile0.png', 'print PhotoSaved'],
    ['--set-pref', 'Age=30']);
  Object.assign(places, placesIn(snap.out));
  headless('cover', ['frames 2', 'wait 1.5', 'screenshot ' + path.join(work, 'cover-desktop.png')],
    ['--set-pref', 'Age=2']);
  const outfit = fs.readFileSync(path.join(first.dir, 'data', 'BrideDressup.txt'), 'utf8');
  const hidden = headless('hidden', [...probeLines([...snapRoad.slice(0, 2), ...hiddenRoad]), 'pause'],
    ['--set-pref', 'Age=30']);
  Object.assign(places, placesIn(hidden.out));
  const hiddenOutfit = fs.readFileSync(path.join(hidden.dir, 'data', 'BrideDressup.txt'), 'utf8');
  const gallery = headless('gallery', [...probeLines([...snapRoad.slice(0, 2), ...galleryRoad]), 'expect log "Saved the picture to the gallery as "'],
    ['--set-pref', 'Age=30']);
  Object.assign(places, placesIn(gallery.out));
  const galleryName = path.basename(fs.readdirSync(path.join(gallery.dir, 'pictures', 'Wedding Makeover'))[0]);

  const logFile = path.join(work, 'served.txt');
  const server = await serve(['--log', logFile]);
  const bare = await serve(['--no-isolation']);
  const profile = path.join(work, 'profile');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: 'new', userDataDir: profile,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--disable-gpu'],
  });
  const report = {};
  try {
    // Without the isolation headers the page says what the server must send.
    {
      const { page } = await open(browser, bare.url + query);
      await sleep(1);
      const said = await page.evaluate(() => ({ state: window.weddingPage.state,
        text: document.getElementById('message').textContent,
        canvas: getComputedStyle(document.getElementById('canvas')).display }));
      check(said.state === 'no-isolation' && /Cross-Origin-Opener-Policy: same-origin/.test(said.text) &&
            /Cross-Origin-Embedder-Policy: require-corp/.test(said.text) && said.canvas === 'none',
            'without the isolation headers the page names them and shows no canvas', said.text);
      await page.close();
    }

    // The first run: the age question, then the road into the bride's dress-up and back.
    const t0 = Date.now();
    let p = await open(browser, server.url + query);
    check(await started(p.page, 1.5), 'the game starts on the page');
    const firstFrame = await p.page.evaluate(() => performance.timeOrigin + window.weddingPage.firstFrameMs);
    report.firstFrameMs = Math.round(firstFrame - t0);
    report.bytesBeforeFirstFrame = fs.readFileSync(logFile, 'utf8').split('\n').filter((l) => l)
      .map((l) => l.split(' ')).filter((f) => +f[0] * 1000 <= firstFrame).reduce((n, f) => n + +f[1], 0);
    check(report.bytesBeforeFirstFrame <= 5 * 1024 * 1024, 'at most 5 MB fetched before the first frame',
      report.bytesBeforeFirstFrame + ' bytes');
    check((await readText(p.page, '/prefs/prefs.txt') || '').indexOf('Age=') < 0, 'a first run has no age yet');
    const asked = await p.page.screenshot();
    await play(p, ageRoad, places);
    check(/^Age=\d+$/m.test(await readText(p.page, '/prefs/prefs.txt') || ''), 'the age answer is in the preferences');
    await play(p, dressRoad, places);
    const saved = await readText(p.page, '/data/BrideDressup.txt');
    check(saved === outfit, 'Done saved the outfit the desktop saves on the same road', JSON.stringify(saved));
    report.heapAfterRoad = await p.page.evaluate(() => wasmMemory.buffer.byteLength);
    report.dressupFrames = null;
    // Closed right after Done, without a pause or a quit.
    await p.page.close();

    // Opened again: the outfit is there and no age question comes.
    p = await open(browser, server.url + query);
    check(await started(p.page, 2), 'the game starts again');
    check(await readText(p.page, '/data/BrideDressup.txt') === outfit, 'the outfit is kept across the closed tab');
    const again = await p.page.screenshot({ path: path.join(work, 'cover-web.png') });
    const desktopCover = fs.readFileSync(path.join(work, 'cover-desktop.png'));
    const desktopAsked = fs.readFileSync(path.join(work, 'cover-desktop-asked.png'));
    const vsCover = await compare(browser, again, desktopCover);
    const vsAsked = await compare(browser, again, desktopAsked);
    report.coverVsDesktop = vsCover;
    check(vsCover.size && vsCover.close > vsAsked.close, 'the second start shows the cover, not the age question',
      `${(vsCover.close * 100).toFixed(1)}% of pixels as the desktop's cover, ${(vsAsked.close * 100).toFixed(1)}% as its age question`);
    check(vsCover.close > 0.9, 'the cover is drawn as the desktop draws it', `${(vsCover.close * 100).toFixed(2)}% within 8 levels, mean difference ${vsCover.mean.toFixed(2)}`);
    const askedVs = await compare(browser, asked, desktopAsked);
    check(askedVs.close > 0.9, 'the age question is drawn as the desktop draws it', `${(askedVs.close * 100).toFixed(2)}%`);

    // A snapshot into the album, the page closed as soon as its confirmation shows. IndexedDB
    // is made slow here (each sync waits two seconds before it writes): the confirmation must
    // wait for it, or the closed page loses the picture.
    // In the dress-up another item, then the page hidden (as a phone's home button does): the
    // pause saves and syncs, with no Done.
    await play(p, [...snapRoad.slice(0, 2), ...hiddenRoad], places);
    report.dressupFrames = await frameTimes(p, 2);
    const hide = (hidden) => p.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    await sleep(1);
    await hide(false);
    await sleep(0.5);
    await play(p, snapRoad.slice(2, 3), places);
    await p.page.evaluate(() => {
      const reconcile = IDBFS.reconcile;
      IDBFS.reconcile = (src, dst, done) => setTimeout(() => reconcile(src, dst, done), 2000);
    });
    const ribbon = places.PhotoSaved;
    const clip = { x: ribbon.x - 60, y: ribbon.y - 20, width: 120, height: 40 };
    const before = await p.page.screenshot({ clip, encoding: 'base64' });
    const tapped = Date.now();
    await touch(p, places.SaveToAlbumBtn.x, places.SaveToAlbumBtn.y);
    let shownAfter = -1;
    while (Date.now() - tapped < 8000) {
      if (await p.page.screenshot({ clip, encoding: 'base64' }) !== before) {
        shownAfter = Date.now() - tapped;
        break;
      }
      await sleep(0.03);
    }
    await p.page.close();
    check(shownAfter >= 1900, 'the snapshot\'s confirmation shows once IndexedDB has it', shownAfter + ' ms after the tap');
    p = await open(browser, server.url + query);
    check(await started(p.page, 1), 'the game starts a third time');
    const list = await readText(p.page, '/data/ScreenShoot.txt');
    check(!!list && /albumFile0\.png/.test(list), 'the album list names the snapshot', JSON.stringify(list));
    const picture = await p.page.evaluate(async () => {
      try {
        const bytes = FS.readFile('/data/albumFile0.png');
        const bmp = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        return { w: bmp.width, h: bmp.height };
      } catch (e) {
        return { error: String(e) };
      }
    });
    check(picture.w > 0 && picture.h > 0, 'the album picture decodes', JSON.stringify(picture));

    check(await readText(p.page, '/data/BrideDressup.txt') === hiddenOutfit,
      'the page hidden saved the outfit, kept across the closed tab');

    // A second tab of the game on this site says where the game is.
    {
      const second = await browser.newPage();
      await second.goto(server.url + query, { waitUntil: 'load' });
      await sleep(1);
      const said = await second.evaluate(() => ({ state: window.weddingPage.state,
        text: document.getElementById('message').textContent }));
      check(said.state === 'open-elsewhere' && /already open in another tab/.test(said.text),
        'a second tab says the game is open elsewhere', said.text);
      await second.close();
    }

    // The album's export is a download named as the desktop names its file.
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    await p.client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await play(p, [{ tap: 'Play', wait: 2.2 }, { tap: 'Level8', wait: 2.5 }, { tap: 'SaveToGalleryBtn', wait: 1.5 }], places);
    const got = fs.readdirSync(downloads);
    const shape = (n) => n.replace(/\d/g, '0');
    check(got.length === 1 && shape(got[0]) === shape(galleryName) && /\.png$/.test(got[0]),
      'the album\'s export downloads the picture named as on the desktop', got.join(', ') + ' and ' + galleryName);
    await p.page.keyboard.press('Escape');
    await sleep(2.5 * slack);

    // A brush stroke in the makeup scene, for its frame times.
    report.brushFrames = await brushStroke(p);
    report.heapAfterTour = await p.page.evaluate(() => wasmMemory.buffer.byteLength);
    await p.page.close();

    // A damaged save in IndexedDB is read by the desktop's rules: set aside, made again. It is
    // put there by a page that then crashes, so that no pause writes over it.
    {
      const context = await browser.createBrowserContext();
      const open2 = async () => {
        const page = await context.newPage();
        await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true });
        await page.goto(server.url + query, { waitUntil: 'load' });
        return page;
      };
      let page = await open2();
      await started(page, 0.5);
      await page.evaluate(() => new Promise((done) => {
        FS.writeFile('/data/Groom.txt', 'not a slot file\n');
        FS.syncfs(false, done);
      }));
      await Promise.race([(await page.target().createCDPSession()).send('Page.crash').catch(() => {}), sleep(2)]);
      await Promise.race([page.close().catch(() => {}), sleep(2)]);
      page = await open2();
      check(await started(page, 0.5), 'the game starts over a damaged save');
      const kept = await page.evaluate(() => {
        const read = (f) => { try { return FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return null; } };
        return { damaged: read('/data/Groom.txt.damaged'), again: read('/data/Groom.txt'),
                 log: (read('/data/wedding.log') || '').split('\n').filter((l) => /damaged/.test(l)) };
      });
      check(kept.damaged === 'not a slot file\n' && kept.again !== null && kept.again !== kept.damaged &&
            kept.log.some((l) => /The save file Groom\.txt is damaged/.test(l)),
            'a damaged save in IndexedDB is set aside as Groom.txt.damaged and made again', JSON.stringify(kept));
      await Promise.race([context.close().catch(() => {}), sleep(5)]);
    }

    // A browser that refuses IndexedDB (as a private window may): one message, and the game
    // goes on from the defaults.
    {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true });
      await page.evaluateOnNewDocument(() => {
        const refused = { open: () => { throw new DOMException('refused', 'InvalidStateError'); } };
        Object.defineProperty(window, 'indexedDB', { get: () => refused });
      });
      await page.goto(server.url + query, { waitUntil: 'load' });
      const q = { page, client: await page.target().createCDPSession() };
      check(await started(page, 1.5), 'the game starts without IndexedDB');
      const shown = await page.evaluate(() => { const n = document.getElementById('notice');
        return getComputedStyle(n).display === 'block' ? n.textContent : ''; });
      check(/does not keep the game's saves/.test(shown), 'the page says once that saves are not kept', shown);
      const cover = await page.screenshot();
      await play(q, [{ tap: 'yearDropdown', wait: 0.4 }], places);
      check((await compare(browser, cover, await page.screenshot())).close < 0.999, 'the game goes on without IndexedDB');

      // A wide page: the canvas takes all of it, the game a 9:16 column in the middle between
      // black bars (the desktop's rule for a window of that shape).
      await page.setViewport({ width: 900, height: 500, deviceScaleFactor: 1, hasTouch: true });
      await sleep(0.8);
      const wide = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const g = c.getContext('2d');
        const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
        // 500 high, the column is 281 wide from x = 309.
        return { w: c.width, h: c.height, bars: [at(20, 250), at(300, 250), at(600, 250), at(880, 250)],
                 game: [at(320, 250), at(450, 250), at(580, 250)] };
      });
      const black = (rgb) => rgb.every((v) => v === 0);
      check(wide.w === 900 && wide.h === 500 && wide.bars.every(black) && !wide.game.some(black),
            'a wide page shows the game in a 9:16 column between black bars',
            JSON.stringify(wide));
      await context.close();
    }
  } finally {
    // A crashed page can keep the browser from closing: it is given ten seconds.
    await Promise.race([browser.close().catch(() => {}), sleep(10)]);
    const proc = browser.process();
    if (proc && proc.exitCode === null) proc.kill('SIGKILL');
    server.child.kill();
    bare.child.kill();
  }
  const size = (f) => fs.statSync(path.join(webDir, f)).size;
  let assets = 0;
  const walk = (d) => fs.readdirSync(d, { withFileTypes: true }).forEach((e) => {
    if (e.isDirectory()) walk(path.join(d, e.name)); else assets += fs.statSync(path.join(d, e.name)).size;
  });
  walk(path.join(webDir, 'assets'));
  report.sizes = { wasm: size('wedding.wasm'), js: size('wedding.js') + size('wedding.worker.js'),
    firstPackage: size('wedding.data'), assets };
  console.log('measured: ' + JSON.stringify(report));
  if (failures === 0 && !process.env.WEB_KEEP) fs.rmSync(work, { recursive: true, force: true });
  if (failures !== 0 || process.env.WEB_KEEP) console.log('the run is kept in ' + work);
  return failures === 0 ? 0 : 1;
}

// From the level selection, Category0's brush pulled over the left eye as
// tests/scripts/makeup_road.txt does it (its points are on a 720 x 1280 screen), and Done.
async function brushStroke(p) {
  const road = [{ tap: 'Level1', wait: 2.5 }, { tap: 'Category0', wait: 1.2 }, { tap: 'Item2', wait: 0.6 }];
  const places = placesIn(headless('brush', [...probeLines([{ tap: 'Play', wait: 2.2 }, ...road]), 'print Category0/Brush'],
    ['--set-pref', 'Age=30']).out);
  await play(p, road, places);
  const brush = places.Brush;
  if (!brush) return null;
  const points = [[250, 1050], [300, 900], [340, 750], [370, 640], [380, 600], [350, 610], [390, 590], [360, 620],
    [400, 600]].map(([x, y]) => ({ x: x * W / 720, y: y * H / 1280 }));
  const measuring = frameTimes(p, 1.5);
  await p.client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: brush.x, y: brush.y }] });
  for (let r = 0; r < 3; ++r)
    for (const pt of points) {
      await p.client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [pt] });
      await sleep(0.016);
    }
  await p.client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const frames = await measuring;
  await sleep(0.5);
  await play(p, [{ tap: 'Done', wait: 2.5 }], placesIn(headless('done', [...probeLines([{ tap: 'Play', wait: 2.2 }, ...road]), 'print Done'],
    ['--set-pref', 'Age=30']).out));
  check(await p.page.evaluate(() => FS.analyzePath('/data/Makeup0.png').exists), 'the brush stroke is painted and kept by Done');
  return frames;
}

main().then((rc) => process.exit(rc), (e) => {
  console.error('FAILED: ' + (e && e.stack || e));
  process.exit(1);
});
