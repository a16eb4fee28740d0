// Plays the web build in headless Chromium, as scripts/test-web runs it: loads the page,
// waits for the menu, plays levels with the walkthrough autopilot inside the page (one
// page load each, so every load after the first reads the progress the ones before saved
// in the browser's storage), checks that progress is in IndexedDB, and that storage which
// is blocked is reported on the page while the game still reaches its menu.
//
//   node tests/web/browser-test.js URL [--chromium PATH] [--screenshot FILE] [--levels a:0,b:1]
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
// road 1 opens only once road 0 is won, so its load shows that the saved progress came back.
const levels = option('--levels', 'bridge:0,road:0,road:1').split(',');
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
  return puppeteer.launch({executablePath: chromium, headless: true, args,
                           defaultViewport: {width: 1280, height: 720}});
}

async function openPage(browser, query, beforeLoad) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => fail('page error: ' + error.message));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(base + query, {waitUntil: 'load'});
  await page.waitForFunction(() => window.cgState.menuShownMs !== null ||
                                   window.cgState.phase === 'failed', {timeout: 60000});
  const state = await page.evaluate(() => window.cgState);
  if (state.phase === 'failed') throw new Error('the page failed: ' +
      await page.evaluate(() => document.getElementById('status').textContent));
  return {page, menuMs: state.menuShownMs};
}

async function playLevel(browser, level) {
  const {page, menuMs} = await openPage(browser, `?play=${level}&autoplay=1&frame-stats=1`);
  await page.waitForFunction(() => ['ended', 'failed'].includes(window.cgState.phase),
                             {timeout: levelLimitMs, polling: 500});
  const lines = await page.evaluate(() => window.cgLines);
  const name = level.replace(':', ' ') + ' ';
  const result = lines.find((line) => line.startsWith(name));
  const frames = lines.find((line) => line.startsWith('frame time:'));
  console.log(`${result || name + 'gave no result line'} (menu after ${Math.round(menuMs)} ms` +
              `${frames ? '; ' + frames : ''})`);
  if (!result || !result.startsWith(name + 'won') && !result.includes(') won ')) {
    fail(`${level} was not won: ${lines.slice(-5).join(' | ')}`);
  }
  await page.close();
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
  const {page} = await openPage(browser, '', () => {
    Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('blocked by the test', 'SecurityError'); }});
  });
  const lines = await page.evaluate(() => window.cgLines);
  const said = lines.find((line) => line.startsWith('storage: blocked'));
  console.log(said ? 'blocked storage: reported ("' + said + '"), menu shown'
                   : 'blocked storage: not reported');
  if (!said) fail('blocked storage was not reported');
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
  } catch (error) {
    fail(error.message);
  } finally {
    if (browser) await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(failures === 0 ? 'web test: passed' : `web test: ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
})();
