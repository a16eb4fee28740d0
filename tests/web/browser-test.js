// Plays the web build in headless Chromium, as scripts/test-web runs it: loads the page,
// waits for the menu, plays levels with the walkthrough autopilot inside the page (one
// page load each, so every load after the first reads the progress the ones before saved
// in the browser's storage), checks that progress is in IndexedDB, and that storage which
// is blocked is reported on the page while the game still reaches its menu, and the ads'
// low-memory gate as browsers tell their memory. Then, with the store full (reported once,
// however many saves fail), it plays a level by touch: real touch events on the canvas move
// a joystick, and a joystick and the gas pedal held by two fingers at once move the
// machine's arm and drive it, as the page's control report (report-controls=1) tells.
// Last, as a phone (pixel ratio 2.625, mobile, touch) held upright and then turned on its
// side: the canvas fills the page with a drawing buffer at that ratio, the controls are a
// fingertip's worth in CSS pixels, and a finger on the joystick where the page says it is
// moves the bucket.
//
//   node tests/web/browser-test.js URL [--chromium PATH] [--screenshot FILE]
//                                  [--phone-screenshot FILE] [--levels a:0,b:1]
'use strict';
const puppeteer = require('puppeteer-core');
const fs = require('fs');
const os = require('os');
const path = require('path');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
}
const base = process.argv[2];
const chromium = option('--chromium', 'chromium');
const screenshot = option('--screenshot', '');
const phoneShot = option('--phone-screenshot', '');
// road 1 opens only once road 0 is won, so its load shows that the saved progress came back.
const levels = option('--levels', 'bridge:0,road:0,road:1').split(',').filter(Boolean);
const levelLimitMs = 10 * 60 * 1000;
let failures = 0;

function fail(message) {
  console.log('FAIL: ' + message);
  failures++;
}

async function launch(profile) {
  const args = ['--headless=new', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic',
                '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                '--window-size=1280,720', `--user-data-dir=${profile}`];
  // Chromium will not start as root with its sandbox; the users' browsers keep theirs.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // A level's wait is one call to the browser, which may not time out before the level does
  // (puppeteer's own limit is 3 minutes: a level on a busy machine takes longer).
  return puppeteer.launch({executablePath: chromium, headless: true, args,
                           defaultViewport: {width: 1280, height: 720},
                           protocolTimeout: levelLimitMs + 60000});
}

/// Opens the page at `query` and waits for the menu. `viewport` (puppeteer's) makes the page
/// a phone's; `beforeLoad(...beforeLoadArgs)` runs in it before its own scripts.
async function openPage(browser, query, {viewport, beforeLoad, beforeLoadArgs = []} = {}) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => fail('page error: ' + error.message));
  if (viewport) await page.setViewport(viewport);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad, ...beforeLoadArgs);
  await page.goto(base + query, {waitUntil: 'load'});
  await page.waitForFunction(() => window.cgState.menuShownMs !== null ||
                                   window.cgState.phase === 'failed', {timeout: 60000});
  const state = await page.evaluate(() => window.cgState);
  if (state.phase === 'failed') throw new Error('the page failed: ' +
      await page.evaluate(() => document.getElementById('status').textContent));
  return {page, menuMs: state.menuShownMs};
}

/// Plays `level` with the autopilot in a page load of its own (with `extra` URL options);
/// prints its result line and gives what the page printed and its storage's state.
async function playLevel(browser, level, extra = '') {
  const {page, menuMs} = await openPage(browser, `?play=${level}&autoplay=1&frame-stats=1${extra}`);
  await page.waitForFunction(() => ['ended', 'failed'].includes(window.cgState.phase),
                             {timeout: levelLimitMs, polling: 500});
  const {lines, storage} = await page.evaluate(() => ({lines: window.cgLines,
                                                      storage: Module.cgStorage}));
  const name = level.replace(':', ' ') + ' ';
  const result = lines.find((line) => line.startsWith(name));
  const frames = lines.find((line) => line.startsWith('frame time:'));
  console.log(`${result || name + 'gave no result line'} (menu after ${Math.round(menuMs)} ms` +
              `${frames ? '; ' + frames : ''})`);
  if (!result || !result.startsWith(name + 'won') && !result.includes(') won ')) {
    fail(`${level} was not won: ${lines.slice(-5).join(' | ')}`);
  }
  await page.close();
  return {lines, storage};
}

/// The saved files in the page's IndexedDB (the data directory's database).
async function savedFile(browser, file) {
  const {page} = await openPage(browser, '');
  const text = await page.evaluate((name) => new Promise((resolve) => {
    const request = indexedDB.open('/save');
    request.onerror = () => resolve(null);
    request.onsuccess = () => {
      const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(name);
      get.onsuccess = () => resolve(get.result && get.result.contents ?
                                    new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
  }), '/save/' + file);
  if (screenshot) await page.screenshot({path: screenshot});
  await page.close();
  return text;
}

async function blockedStorage(browser) {
  const {page} = await openPage(browser, '', {beforeLoad: () => {
    Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('blocked by the test', 'SecurityError'); }});
  }});
  const lines = await page.evaluate(() => window.cgLines);
  const said = lines.find((line) => line.startsWith('storage: blocked'));
  console.log(said ? 'blocked storage: reported ("' + said + '"), menu shown'
                   : 'blocked storage: not reported');
  if (!said) fail('blocked storage was not reported');
  await page.close();
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// The last "controls: KIND ..." line the page printed, without its head; null before one.
async function reported(page, kind) {
  const head = `controls: ${kind} `;
  const lines = await page.evaluate(() => window.cgLines);
  const line = lines.findLast((l) => l.startsWith(head));
  return line === undefined ? null : line.slice(head.length);
}

/// "NAME x0,y0,x1,y1; ..." as {NAME: {x, y, radius}}: each control's centre and half its
/// smaller side, in CSS pixels (the window's pixels are the canvas's CSS pixels).
function places(text) {
  const found = {};
  for (const part of (text || '').split(';')) {
    const [name, box] = part.trim().split(' ');
    if (!box) continue;
    const [x0, y0, x1, y1] = box.split(',').map(Number);
    found[name] = {x: (x0 + x1) / 2, y: (y0 + y1) / 2, radius: Math.min(x1 - x0, y1 - y0) / 2};
  }
  return found;
}

/// "NAME x,y; ..." as {NAME: [x, y]}.
function sticks(text) {
  const found = {};
  for (const part of (text || '').split(';')) {
    const [name, axes] = part.trim().split(' ');
    if (axes) found[name] = axes.split(',').map(Number);
  }
  return found;
}

/// Whether two reported places ("x,y,z turned a,b,c", "x,y,z") differ by more than their
/// rounding: a joint or the vehicle moved.
function moved(before, after) {
  const numbers = (text) => (text || '').match(/-?\d+(\.\d+)?/g) || [];
  const a = numbers(before);
  const b = numbers(after);
  return a.length > 0 && a.length === b.length && a.some((n, i) => Math.abs(n - b[i]) > 0.01);
}

/// The low-memory gate as a browser tells its memory: navigator.deviceMemory in gigabytes,
/// or nothing at all (Firefox, Safari). A device that does not tell is not taken for a small
/// one, so its ads are requested once the menu's walk has answered the consent form.
async function memoryGate(browser) {
  const cases = [{name: 'memory not told', gigabytes: undefined, ads: true},
                 {name: '1 GB', gigabytes: 1, ads: false}];
  for (const c of cases) {
    const {page} = await openPage(browser, '?play=bridge:0&unlock-all=1', {
      beforeLoad: (gigabytes) => {
        Object.defineProperty(Navigator.prototype, 'deviceMemory', {get: () => gigabytes});
      },
      beforeLoadArgs: [c.gigabytes]});
    const asked = await poll(() => page.evaluate(() => {
      const events = window.cgEvents;
      const answer = events.find((e) => e.event === 'step' && / consent$/.test(e.description));
      const requested = events.some((e) => e.event === 'ad-request');
      // Two seconds of game after the answer is long past the first banner's request.
      const late = answer && events.some((e) => e.t > answer.t + 2);
      return requested ? 'requested' : late ? 'none' : null;
    }), 30000);
    console.log(`memory gate, ${c.name}: ads ${asked === 'requested' ? 'requested' : 'not requested'}`);
    if ((asked === 'requested') !== c.ads) {
      fail(`with ${c.name} the ads were ${c.ads ? 'not requested' : 'requested'}`);
    }
    await page.close();
  }
}

/// A store that is full: every write to IndexedDB fails with QuotaExceededError (the
/// origin's storage is emptied and its quota, set through the DevTools protocol, is below
/// what the game's database takes). The game says so once, however many saves fail, and
/// plays on: `play` plays in a page load and gives what the page printed and its storage.
async function withFullStorage(browser, play) {
  const origin = new URL(base).origin;
  const setup = await browser.newPage();
  const devtools = await setup.createCDPSession();
  await devtools.send('Storage.clearDataForOrigin', {origin, storageTypes: 'indexeddb'});
  await devtools.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
  try {
    const {lines, storage} = await play();
    const said = lines.filter((line) => line.startsWith('storage: saving failed'));
    console.log(`full storage: said ${said.length} time(s) ("${said[0] || ''}") over ` +
                `${storage.failedSaves} failed saves`);
    if (said.length !== 1 || storage.failedSaves < 2) {
      fail('a full store was not said exactly once over several failed saves');
    }
  } finally {
    await devtools.send('Storage.overrideQuotaForOrigin', {origin});
    await setup.close();
  }
}

/// Polls `check` until it gives something, for at most `ms`; null when it never does.
async function poll(check, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
    const value = await check();
    if (value) return value;
  }
  return null;
}

/// Holds a finger on each of `controls` ({x, y} to go down at and {toX, toY} to slide to) at
/// once for `ms`, sliding in a few moves as a finger does; lifts them all at the end. What
/// `during` gives, asked while they are held, is returned.
async function holdFingers(page, controls, ms, during) {
  const fingers = [];
  for (const c of controls) fingers.push(await page.touchscreen.touchStart(c.x, c.y));
  for (let step = 1; step <= 5; step++) {
    for (let i = 0; i < controls.length; i++) {
      const c = controls[i];
      await fingers[i].move(c.x + (c.toX - c.x) * step / 5, c.y + (c.toY - c.y) * step / 5);
    }
    await sleep(50);
  }
  await sleep(ms);
  const seen = await during();
  for (const finger of fingers) await finger.end();
  return seen;
}

/// Road 1 with its control report, at `viewport` when one is given (a phone's).
function openRoadControls(browser, viewport) {
  return openPage(browser, '?play=road:1&unlock-all=1&report-controls=1', {viewport});
}

/// Where road 1's controls are once the loader's bucket stick (HingeController) and the
/// gas show; the interstitial the level choice shows first is closed by a tap on its close
/// button, so that tap has to land where the page said the button is (and the button is
/// among the controls given). Null when they do not show within `ms`.
function roadControls(page, ms) {
  const seen = {};  // the close button as it was, with the rest once they show
  return poll(async () => {
    const at = places(await reported(page, 'at'));
    if (at.HingeController && at.gas) return {...seen, ...at};
    if (at['ad-close']) {
      seen['ad-close'] = at['ad-close'];
      const tap = await page.touchscreen.touchStart(at['ad-close'].x, at['ad-close'].y);
      await sleep(100);
      await tap.end();
      await sleep(400);
    }
    return null;
  }, ms);
}

/// What road 1's page reports of the bucket stick, the loader's tool and where it is.
async function controlState(page) {
  return {stick: sticks(await reported(page, 'sticks')).HingeController,
          tool: await reported(page, 'tool'), vehicle: await reported(page, 'vehicle')};
}

/// One finger pushes `stick` fully left (bucket down), holds it and lets go: the stick reads
/// left and the bucket turns while it is held, and the stick springs back to 0,0 after.
/// Gives the state once the stick is back (or when it never came back).
async function oneFingerOnStick(page, stick, where) {
  const state = () => controlState(page);
  const before = await state();
  const pushed = await holdFingers(page, [{x: stick.x, y: stick.y, toX: stick.x - stick.radius,
                                           toY: stick.y}], 800, state);
  const restful = await poll(async () => {
    const now = await state();
    return now.stick && now.stick[0] === 0 && now.stick[1] === 0 ? now : null;
  }, 5000);
  console.log(`touch${where}, one finger on HingeController: stick read ${pushed.stick}, tool ` +
              `${before.tool} -> ${pushed.tool}; let go: ${restful ? 'back to 0,0' : 'stuck'}`);
  if (!(pushed.stick && pushed.stick[0] < -0.5 && moved(before.tool, pushed.tool))) {
    fail(`a finger on the joystick${where} did not move the bucket`);
  }
  if (!restful) fail(`the joystick${where} did not spring back when the finger lifted`);
  return restful || await state();
}

/// Road 1 by touch: one finger on the bucket stick, then the stick and the gas pedal held by
/// two fingers at once. Gives what the page printed and its storage's state.
async function touchControls(browser) {
  const {page} = await openRoadControls(browser);
  const controls = await roadControls(page, 90000);
  const printed = () => page.evaluate(() => ({lines: window.cgLines, storage: Module.cgStorage}));
  if (!controls) {
    const seen = await printed();
    fail('road 1 never showed its joystick and gas pedal: ' + seen.lines.slice(-5).join(' | '));
    await page.close();
    return seen;
  }
  const stick = controls.HingeController;
  const released = await oneFingerOnStick(page, stick, '');
  // Two fingers at once: the stick pushed right (bucket up) and the gas held.
  const gas = controls.gas;
  const both = await holdFingers(page, [{x: stick.x, y: stick.y, toX: stick.x + stick.radius,
                                         toY: stick.y},
                                        {x: gas.x, y: gas.y, toX: gas.x, toY: gas.y}], 1500,
                                 () => controlState(page));
  const drove = moved(released.vehicle, both.vehicle);
  const lifted = moved(released.tool, both.tool) && both.stick && both.stick[0] > 0.5;
  console.log(`touch, two fingers on HingeController and gas: stick read ${both.stick}, tool ` +
              `${released.tool} -> ${both.tool}, vehicle ${released.vehicle} -> ${both.vehicle}`);
  if (!drove || !lifted) fail('two fingers did not work the joystick and the gas at once');
  const seen = await printed();
  await page.close();
  return seen;
}

/// A phone held upright and then turned on its side (puppeteer's viewports, in CSS pixels).
const phoneRatio = 2.625;
const phonePortrait = {width: 412, height: 915, deviceScaleFactor: phoneRatio, isMobile: true,
                       hasTouch: true, isLandscape: false};
const phoneLandscape = {...phonePortrait, width: 915, height: 412, isLandscape: true};

/// The canvas's CSS size, its drawing buffer's size and the page's, once the canvas fills the
/// page and its drawing buffer is that size at the device's pixel ratio (as SDL rounds it,
/// down to the pixel); what was last seen, with `fits` false, when that never comes (the
/// game follows a resize at its next frame).
async function canvasFit(page) {
  let last = null;
  const fits = await poll(async () => {
    last = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return {css: [box.width, box.height], buffer: [canvas.width, canvas.height],
              page: [innerWidth, innerHeight], ratio: devicePixelRatio};
    });
    return [0, 1].every((i) => Math.abs(last.css[i] - last.page[i]) < 0.5 &&
                               Math.abs(last.buffer[i] - last.css[i] * last.ratio) < 1);
  }, 5000);
  return {...last, fits: !!fits};
}

/// Says how the canvas fits the page as `what`; a failure when it does not.
async function checkCanvasFit(page, what) {
  const fit = await canvasFit(page);
  console.log(`phone ${what}: canvas ${fit.css.join('x')} CSS px, drawing buffer ` +
              `${fit.buffer.join('x')} at pixel ratio ${fit.ratio}`);
  if (!fit.fits) fail(`on the phone ${what} the canvas does not fill the page at its pixel ratio`);
  return fit;
}

/// The controls in the page's own (CSS) pixels: each inside the page and a fingertip's
/// worth (48 CSS px, a phone's 48 dp) each way, as the game reports them.
function checkControlSizes(controls, fit) {
  const said = Object.entries(controls).map(([name, c]) => `${name} ${Math.round(2 * c.radius)}`);
  console.log(`phone controls (smaller side, CSS px): ${said.join(', ')}`);
  for (const [name, c] of Object.entries(controls)) {
    if (c.x - c.radius < 0 || c.y - c.radius < 0 || c.x + c.radius > fit.css[0] ||
        c.y + c.radius > fit.css[1]) {
      fail(`on the phone ${name} lies outside the page`);
    }
    if (2 * c.radius < 48) fail(`on the phone ${name} is smaller than a fingertip`);
  }
}

/// The colour the page shows at CSS pixel (x, y), read from a screenshot at the device's
/// pixels: what the drawing buffer holds there.
async function shownColour(page, x, y) {
  const png = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (data, x, y) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + data;
    await picture.decode();
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const scale = picture.width / innerWidth;
    const at = context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1);
    return Array.from(at.data.slice(0, 3));
  }, png, x, y);
}

/// Whether the joystick at rest is drawn where the page reports it: its white knob at the
/// reported centre, scaled from CSS to drawing-buffer pixels.
async function checkStickDrawnThere(page, stick) {
  const colour = await shownColour(page, stick.x, stick.y);
  console.log(`phone: at the joystick's reported centre the page shows rgb ${colour}`);
  if (!colour.every((c) => c >= 230)) {
    fail('on the phone the joystick is not drawn where the page reports it');
  }
}

/// Road 1 on a phone: the page starts upright and is turned on its side, the canvas follows
/// at the phone's pixel ratio, a finger works the bucket stick where the page says it is,
/// and the stick is drawn there.
async function phoneTouch(browser) {
  const {page} = await openRoadControls(browser, phonePortrait);
  await checkCanvasFit(page, 'upright');
  await page.setViewport(phoneLandscape);
  const fit = await checkCanvasFit(page, 'on its side');
  // Its drawing buffer holds 2.6 times the pixels of the 1280x720 page's: software WebGL
  // draws its frames that much slower.
  const controls = await roadControls(page, 240000);
  if (!controls) {
    fail('road 1 on the phone never showed its joystick and gas pedal');
  } else {
    checkControlSizes(controls, fit);
    await oneFingerOnStick(page, controls.HingeController, ' on the phone');
    await checkStickDrawnThere(page, controls.HingeController);
  }
  if (phoneShot) await page.screenshot({path: phoneShot});
  await page.close();
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cg-chromium-'));
  let browser;
  try {
    browser = await launch(profile);
    console.log('browser: ' + await browser.version());
    for (const level of levels) await playLevel(browser, level);
    const preferences = await savedFile(browser, 'preferences.json');
    console.log('saved progress: ' + (preferences ? preferences.replace(/\s+/g, ' ') : 'none'));
    // Each mode's next level is open: "<mode>ModePlayedLevel" ("bridgeModePlayedLevel",
    // "RoadModePlayedLevel", as the game names them) is past the last one won.
    const saved = preferences ? JSON.parse(preferences) : {};
    const played = (mode) => Object.keys(saved).find((key) => key.toLowerCase() === mode + 'modeplayedlevel');
    for (const level of levels) {
      const [mode, index] = level.split(':');
      if (!(saved[played(mode)] > Number(index))) {
        fail(`${level} was won, but the browser storage does not open the level after it`);
      }
    }
    await blockedStorage(browser);
    await memoryGate(browser);
    // Touch play with the store full: the game reports it and plays on.
    await withFullStorage(browser, () => touchControls(browser));
    await phoneTouch(browser);
  } catch (error) {
    fail(error.message + (error.cause ? ` (${error.cause.message})` : ''));
  } finally {
    if (browser) await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(failures === 0 ? 'web test: passed' : `web test: ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
})();
