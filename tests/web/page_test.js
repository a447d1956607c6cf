// The web page in Debian's headless Chromium, driven through the DevTools
// protocol (puppeteer-core): for each key script of the end-to-end tests
// the page is opened from a server of this process on 127.0.0.1, the keys
// are typed as the browser's key events, and after every key the canvas
// must hold the headless backend's frame for the same keys, pixel for
// pixel; after each run the page's world must hold what the headless run
// left. The players' runs play in play mode with the page reloaded between
// them: the second finds what the first kept in the browser's storage, the
// President on his next month. Their world then goes out through the
// page's zip button and back in through its loading button in a fresh
// browser profile. Also the page's size (gzip), and as figures only: the
// first picture after the page's start and each key's frame after the key.
// Then the loading button in a profile of its own: zips that hold no whole
// world change nothing, in memory or in storage, and the page names what
// is wrong, as does a storage that refuses the new world; a zip of the
// world's folder loads, and the undo button brings
// back the world before it; a world that cannot start is kept, and the
// demo world it offers starts. On touch devices: a month by taps on a
// phone and a tablet, frame by frame, and a name from the device's keyboard.
//
// node page_test.js PAGE_DIR FRAMES_DIR
//   PAGE_DIR   macrogame.html and its scripts, macrogame.js, .wasm and .data,
//              and world/, the demo world
//   FRAMES_DIR what headless_frames wrote: scenarios.txt, NAME.frames,
//              NAME.world-N, palette.rgb
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const {serve} = require('./static_server');
const {browserKey} = require('./browser_keys');
const {zipOf, zeroBomb} = require('./zip_fixtures');

const [pageDir, framesDir] = process.argv.slice(2);
const kFrameBytes = 640 * 350;
const kPageFiles = ['macrogame.html', 'inflate_raw.js', 'world_zip.js', 'page_worlds.js', 'screen_keys.js', 'macrogame.js',
                    'macrogame.wasm', 'macrogame.data', 'help.html'];
const kMostGzipBytes = 1.5e6;
const kWaitMs = 20000;

let failures = 0, passes = 0;
function check(ok, what) {
  if (ok) {
    passes++;
  } else {
    failures++;
    console.log(`FAILED: ${what}`);
  }
  return ok;
}

// A tap word is the screen's pixel it taps; any other word a key.
const wordsOf = keys => keys.split(' ').filter(Boolean).map(word => {
  const tap = /^tap:(\d+),(\d+)$/.exec(word);
  if (tap) return {word, tap: {x: Number(tap[1]), y: Number(tap[2])}};
  const [scriptWord, typed] = word.split('=');
  return {word: scriptWord, key: browserKey(typed || scriptWord)};
});

// The sizes a class's devices have, with touch: a phone on its side and a
// tablet, each of its own pixel ratio.
const kTouchViewports = [
  {name: 'a phone on its side', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
   isLandscape: true},
  {name: 'a tablet', width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
];

// Each session: its runs' keys, frames and the worlds they left.
function sessions() {
  return fs.readFileSync(path.join(framesDir, 'scenarios.txt'), 'utf8').split('\n').filter(Boolean).map(line => {
    const [name, mode, ...runs] = line.split('\t');
    const frames = fs.readFileSync(path.join(framesDir, `${name}.frames`));
    let first = 0;
    return {
      name, play: mode !== 'front-end', touch: mode === 'touch',
      runs: runs.map((keys, r) => {
        const steps = wordsOf(keys);
        const count = mode === 'play' ? steps.length : steps.length + 1;
        const run = {steps, first, world: path.join(framesDir, `${name}.world-${r + 1}`)};
        first += count;
        return run;
      }),
      frameAt: i => frames.subarray(i * kFrameBytes, (i + 1) * kFrameBytes),
    };
  });
}

// Every file under dir, directories as "name/", as the page lists its own.
function hostFiles(dir, prefix = '') {
  const files = [];
  for (const name of fs.readdirSync(dir).sort()) {
    const file = path.join(dir, name);
    if (fs.statSync(file).isDirectory()) {
      files.push([`${prefix}${name}/`, '']);
      files.push(...hostFiles(file, `${prefix}${name}/`));
    } else {
      files.push([`${prefix}${name}`, fs.readFileSync(file).toString('base64')]);
    }
  }
  return files;
}

async function pageFiles(page) {
  return page.evaluate(() => WorldZip.listFiles(FS, '/world').map(([name, bytes]) => {
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return [name, btoa(text)];
  }));
}

async function expectWorld(page, dir, where) {
  const want = hostFiles(dir), have = await pageFiles(page);
  const names = list => list.map(([name]) => name).join(' ');
  if (!check(names(have) === names(want), `${where}: the page's world holds ${names(have)}, not ${names(want)}`))
    return false;
  const differ = have.filter(([name, bytes], i) => bytes !== want[i][1]).map(([name]) => name);
  return check(differ.length === 0, `${where}: other bytes in ${differ.join(' ')}`);
}

// Waits until the program waits for a key with n keys typed, none queued.
async function settled(page, n) {
  await page.waitForFunction(k => Module.macrogame.keyWaits === k, {timeout: kWaitMs, polling: 'raf'}, n);
}

// Where the page puts the picture in its area (platform/backends/window_pixels.h's
// FitPicture): the largest 640:350 picture that fits, unless a whole
// scale is at least nine tenths as wide.
function fitPicture(width, height) {
  const largest = Math.min(width, Math.floor(height * 640 / 350));
  const whole = Math.floor(largest / 640) * 640;
  const fitted = whole > 0 && whole * 10 >= largest * 9 ? whole : largest;
  return {width: fitted, height: Math.floor(fitted * 350 / 640)};
}

// Every canvas pixel against the frame scaled as the program scales it
// (each canvas pixel the screen pixel under its centre); the canvas must
// be the picture as large as fits, centred between the page's bar and its
// keys, one canvas pixel on one pixel of the display.
async function compare(page, frame, palette) {
  return page.evaluate((frameText, paletteText, fitText) => {
    const fit = eval(`(${fitText})`);
    const bytes = text => Uint8Array.from(atob(text), c => c.charCodeAt(0));
    const indices = bytes(frameText), rgb = bytes(paletteText);
    const canvas = Module.canvas;
    const ratio = window.devicePixelRatio;
    const box = canvas.getBoundingClientRect(), bar = document.getElementById('bar').getBoundingClientRect();
    const keys = document.getElementById('keys').offsetHeight;
    const width = Math.floor(innerWidth * ratio), height = Math.floor((innerHeight - bar.bottom - keys) * ratio);
    const want = fit(width, height);
    const left = Math.floor((width - canvas.width) / 2) / ratio;
    const top = bar.bottom + Math.floor((height - canvas.height) / 2) / ratio;
    const near = (a, b) => Math.abs(a - b) < 0.1;
    if (canvas.width !== want.width || canvas.height !== want.height || !near(box.width * ratio, canvas.width) ||
        !near(box.left, left) || !near(box.top, top))
      return {problem: `canvas of ${canvas.width}x${canvas.height} at ${box.left},${box.top} ` +
                       `in ${innerWidth}x${innerHeight} below ${bar.bottom}, above keys of ${keys}`};
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const source = (t, size, screen) => Math.floor((2 * t + 1) * screen / (2 * size));
    let count = 0, first = null;
    for (let y = 0; y < canvas.height; y++) {
      const row = source(y, canvas.height, 350) * 640;
      for (let x = 0; x < canvas.width; x++) {
        const c = 3 * indices[row + source(x, canvas.width, 640)];
        const p = 4 * (y * canvas.width + x);
        if (data[p] !== rgb[c] || data[p + 1] !== rgb[c + 1] || data[p + 2] !== rgb[c + 2] || data[p + 3] !== 255) {
          if (count++ === 0) first = [x, y];
        }
      }
    }
    return {count, first, scale: (canvas.width / 640).toFixed(3)};
  }, frame.toString('base64'), palette.toString('base64'), fitPicture.toString());
}

async function expectFrame(page, frame, palette, where) {
  const result = await compare(page, frame, palette);
  if (result.problem) return check(false, `${where}: ${result.problem}`);
  return check(result.count === 0,
               `${where}: ${result.count} pixels differ at scale ${result.scale}, the first at (${result.first})`);
}

async function openPage(browser, url, viewport, downloadPath = os.tmpdir()) {
  const context = await browser.createBrowserContext({downloadBehavior: {policy: 'allow', downloadPath}});
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', error => console.log(`page error: ${error.message}`));
  // When the key event reached the page, before the program saw it.
  await page.evaluateOnNewDocument(() => {
    window.addEventListener('keydown', () => { window.keyDownMs = performance.now(); }, true);
  });
  await page.goto(url);
  return {context, page, cdp: await page.createCDPSession()};
}

async function type(cdp, key) {
  await cdp.send('Input.dispatchKeyEvent', {type: key.text ? 'keyDown' : 'rawKeyDown', ...key});
  await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...key, text: undefined});
}

// A step by touch alone: a tap word on the canvas, over the centre of its
// screen pixel; a key on the page's key to tap, which must be there.
async function touch(page, step) {
  const point = await page.evaluate((tap, key) => {
    const centre = box => ({x: box.left + box.width / 2, y: box.top + box.height / 2});
    if (tap) {
      const box = Module.canvas.getBoundingClientRect();
      return {x: box.left + (tap.x + 0.5) * box.width / 640, y: box.top + (tap.y + 0.5) * box.height / 350};
    }
    const code = key.code || (/^[0-9]$/.test(key.key) ? `Digit${key.key}` : key.key === '.' ? 'Period' : key.key);
    const button = document.querySelector(`#keys button[data-code="${code}"]`);
    return button ? centre(button.getBoundingClientRect()) : null;
  }, step.tap || null, step.key || null);
  if (!point) throw new Error(`no key to tap for ${step.word}`);
  await page.touchscreen.tap(point.x, point.y);
}

// Milliseconds from the key event to the first frame it drew, if any, and
// whether the world was kept in the browser's storage on the way.
async function keyFrame(page, savesBefore) {
  return page.evaluate(before => {
    const state = Module.macrogame;
    return state.keyFrameMs === null ? null :
      {ms: state.keyFrameMs - window.keyDownMs, kept: state.worldSaves > before};
  }, savesBefore);
}

// Types a run's keys (or taps them, in a touch session), each frame
// checked; a play run's last key ends the program.
async function playRun(page, cdp, session, run, palette, figures, where) {
  await settled(page, 0);
  figures.firstPictureMs.push(await page.evaluate(() => Module.macrogame.firstFrameMs));
  if (!await expectFrame(page, session.frameAt(run.first), palette, `${where}: before the first key`)) return false;
  for (let i = 0; i < run.steps.length; i++) {
    const savesBefore = await page.evaluate(() => Module.macrogame.worldSaves);
    if (session.touch) await touch(page, run.steps[i]);
    else await type(cdp, run.steps[i].key);
    const ends = session.play && i + 1 === run.steps.length;
    if (ends) {
      await page.waitForFunction(() => Module.macrogame.exitCode !== null, {timeout: kWaitMs});
      return check(await page.evaluate(() => Module.macrogame.exitCode) === 0, `${where}: the exit code`);
    }
    await settled(page, i + 1);
    const frame = await keyFrame(page, savesBefore);
    if (frame !== null) (frame.kept ? figures.keptKeyFrameMs : figures.keyFrameMs).push(frame.ms);
    if (!await expectFrame(page, session.frameAt(run.first + i + 1), palette,
                           `${where}: after key ${i + 1} (${run.steps[i].word})`))
      return false;
  }
  return true;
}

// A smaller page: the same frame at scale 1, then back at scale 2.
async function resize(page, frame, palette, where) {
  await page.setViewport({width: 700, height: 400});
  await page.waitForFunction(() => Module.canvas.width === 640, {timeout: kWaitMs});
  await expectFrame(page, frame, palette, `${where}: the page made smaller`);
  await page.setViewport({width: 1400, height: 800});
  await page.waitForFunction(() => Module.canvas.width === 1280, {timeout: kWaitMs});
  await expectFrame(page, frame, palette, `${where}: the page made larger again`);
}

// The world out through the zip button, and in through the loading button
// in a browser profile of its own: the page starts again on it.
async function zipRoundTrip(browser, url, page, session) {
  const where = `${session.name}: the world through a zip file`;
  await page.click('#save');
  const zip = path.join(session.downloads, 'macrogame-world.zip');
  const deadline = Date.now() + kWaitMs;
  while (!fs.existsSync(zip) && Date.now() < deadline) await new Promise(r => setTimeout(r, 50));
  if (!check(fs.existsSync(zip), `${where}: no zip file downloaded`)) return;
  const {context, page: other} = await openPage(browser, url, {width: 1400, height: 800});
  try {
    await settled(other, 0);
    const [chooser] = await Promise.all([other.waitForFileChooser(), other.click('#load')]);
    await Promise.all([other.waitForNavigation(), chooser.accept([zip])]);
    await settled(other, 0);
    await expectWorld(other, session.runs[session.runs.length - 1].world, where);
  } finally {
    await context.close();
  }
}

// The page's status line once it says something that starts with one of
// the beginnings.
async function statusSaying(page, beginnings) {
  await page.waitForFunction(words => words.some(w => document.getElementById('status').textContent.startsWith(w)),
                             {timeout: kWaitMs}, beginnings);
  return page.evaluate(() => document.getElementById('status').textContent);
}

const byName = list => [...list].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
const sameFiles = (a, b) => JSON.stringify(byName(a)) === JSON.stringify(byName(b));

// Loads a zip through the page's button; navigation: whether the page
// starts again on it.
async function loadZip(page, dir, name, entries, navigation) {
  const zip = path.join(dir, `${name.replace(/[^A-Za-z0-9]+/g, '-')}.zip`);
  fs.writeFileSync(zip, Buffer.from(zipOf(entries)));
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#load')]);
  if (navigation) await Promise.all([page.waitForNavigation(), chooser.accept([zip])]);
  else await chooser.accept([zip]);
}

async function clickAndRestart(page, button) {
  await Promise.all([page.waitForNavigation(), page.click(button)]);
}

async function worldLoads(browser, url) {
  const demoDir = path.join(pageDir, 'world');
  const demo = hostFiles(demoDir).filter(([name]) => !name.endsWith('/'))
      .map(([name]) => ({name, data: fs.readFileSync(path.join(demoDir, name))}));
  const under = prefix => demo.map(entry => ({...entry, name: prefix + entry.name, deflate: true}));
  const bad = [
    ['the demo world renamed ZIPWORLD, then a and a/b', [...under('ZIPWORLD/'), {name: 'a'}, {name: 'a/b'}],
     '«a»: и файл, и папка'],
    ['an entry named .', [...demo, {name: '.'}], '«.»: недопустимое имя для DOS'],
    ['an entry with no name', [...demo, {name: ''}], 'запись без имени'],
    ['Pl.dat/ before Pl.dat', [{name: 'Pl.dat/'}, ...demo], '«Pl.dat»: и файл, и папка'],
    ['an empty zip', [], 'zip-файл пуст'],
    ['a zip with no world', [{name: 'README.TXT', data: 'a world of my own'}], 'нет файла Pl.dat'],
    ['a zip bomb', [...demo, {name: 'PRS1/Big.prz', packed: zeroBomb(1024), size: 4096}],
     '«PRS1/Big.prz»: распаковывается больше, чем заявлено'],
  ];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'macrogame-loads-'));
  const {context, page} = await openPage(browser, url, {width: 1400, height: 800});
  try {
    await settled(page, 0);
    const before = await pageFiles(page);
    for (const [what, entries, message] of bad) {
      await loadZip(page, dir, what, entries, false);
      const said = await statusSaying(page, ['Мир не загружен']);
      check(said.startsWith('Мир не загружен: ') && said.includes(message), `${what}: the page says "${said}"`);
      check(sameFiles(await pageFiles(page), before), `${what}: the world in memory changed`);
      await page.reload();
      await settled(page, 0);
      check(sameFiles(await pageFiles(page), before), `${what}: the world in storage changed`);
    }

    // The demo world with one player less, as a file manager zips its folder.
    const registry = demo.find(entry => entry.name === 'Pl.dat').data.subarray(0, 23);
    const folder = [{name: 'macrogame/'}, ...under('macrogame/').map(entry =>
      (entry.name === 'macrogame/Pl.dat' ? {...entry, data: registry} : entry))];

    // Storage that refuses the new world once: both worlds are put back.
    await page.evaluate(() => {
      const syncfs = FS.syncfs;
      let calls = 0;
      FS.syncfs = (populate, done) => (++calls === 2 ? done(new Error('the disk is full')) : syncfs(populate, done));
    });
    await loadZip(page, dir, 'storage full', folder, false);
    const full = await statusSaying(page, ['Мир не загружен']);
    check(full === 'Мир не загружен: браузер не сохранил новый мир', `storage refusing the world: the page says "${full}"`);
    check(sameFiles(await pageFiles(page), before), 'storage refusing the world: the world in memory changed');
    await page.reload();
    await settled(page, 0);
    check(sameFiles(await pageFiles(page), before), 'storage refusing the world: the world in storage changed');
    check(await page.evaluate(() => document.getElementById('undo').hidden),
          'storage refusing the world: a previous world kept');
    await loadZip(page, dir, 'folder', folder, true);
    await settled(page, 0);
    const loaded = before.map(([name, bytes]) => [name, name === 'Pl.dat' ? registry.toString('base64') : bytes]);
    check(sameFiles(await pageFiles(page), loaded), 'the zip of the world\'s folder: another world in the page');
    check(await page.evaluate(() => !document.getElementById('undo').hidden), 'no undo button after a load');
    await clickAndRestart(page, '#undo');
    await settled(page, 0);
    check(sameFiles(await pageFiles(page), before), 'undoing the load: not the world before it');

    // A world with no pictures: the program ends before the first key.
    await loadZip(page, dir, 'no pictures', [{name: 'Pl.dat', data: registry}], true);
    const said = await statusSaying(page, ['Мир не запускается', 'Игра окончена']);
    check(said.startsWith('Мир не запускается: ') && said.includes('EGAVGA.BGI'),
          `a world that cannot start: the page says "${said}"`);
    check(sameFiles(await pageFiles(page), [['Pl.dat', registry.toString('base64')]]),
          'a world that cannot start: not kept for its zip file');
    await clickAndRestart(page, '#demo');
    await settled(page, 0);
    check(sameFiles(await pageFiles(page), before), 'the demo world offered: not the demo world');
  } catch (error) {
    check(false, `the loading button: ${error.message}`);
  } finally {
    await context.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// A touch session on each of the touch devices' sizes, in a browser
// profile of its own: the page fits the device (no wider than its screen),
// and the run by taps gives the headless frames and world.
async function touchSession(browser, url, session, palette, figures) {
  for (const {name, ...viewport} of kTouchViewports) {
    const where = `${session.name} on ${name}`;
    const {context, page} = await openPage(browser, url, viewport);
    try {
      check(await page.evaluate(() => innerWidth) === viewport.width, `${where}: the page is wider than the screen`);
      if (!await playRun(page, null, session, session.runs[0], palette, figures, where)) continue;
      await expectWorld(page, session.runs[0].world, `${where}: the world left`);
    } catch (error) {
      check(false, `${where}: ${error.message}`);
    } finally {
      await context.close();
    }
  }
}

// A new player's name on a tablet: Ins tapped, the letters from the
// device's own keyboard (text alone, as a touch keyboard gives it), Enter
// tapped: the registry holds the name.
async function nameByDeviceKeyboard(browser, url) {
  const {name, ...viewport} = kTouchViewports[1];
  const where = `a name typed on ${name}`;
  const {context, page} = await openPage(browser, url, viewport);
  try {
    const tapKey = async (code, typed) => {
      await touch(page, {word: code, key: {code}});
      await settled(page, typed);
    };
    await settled(page, 0);
    await tapKey('Insert', 1);
    check(await page.evaluate(() => document.activeElement.id) === 'text', `${where}: the letters' field has no focus`);
    check(await page.evaluate(() => [...document.querySelectorAll('#keys button')].some(b => b.textContent === 'Буквы')),
          `${where}: no key opens the device's keyboard`);
    await page.keyboard.sendCharacter('Я');
    await settled(page, 2);
    await tapKey('Enter', 3);
    const registry = await page.evaluate(() => [...FS.readFile('/world/Pl.dat')]);
    check(registry.includes(0x9F), `${where}: the registry holds no Я`);
    check(await page.evaluate(() => document.activeElement.id) !== 'text', `${where}: the letters' field kept the focus`);
  } catch (error) {
    check(false, `${where}: ${error.message}`);
  } finally {
    await context.close();
  }
}

async function playSession(browser, url, session, palette, figures) {
  if (session.touch) return touchSession(browser, url, session, palette, figures);
  const pageUrl = session.play ? url : `${url}?front-end`;
  session.downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'macrogame-zip-'));
  const {context, page, cdp} = await openPage(browser, pageUrl, {width: 1400, height: 800}, session.downloads);
  try {
    for (let r = 0; r < session.runs.length; r++) {
      const where = session.runs.length > 1 ? `${session.name} run ${r + 1}` : session.name;
      if (r > 0) await page.reload();
      if (!await playRun(page, cdp, session, session.runs[r], palette, figures, where)) return;
      if (!await expectWorld(page, session.runs[r].world, `${where}: the world left`)) return;
    }
    if (session.play) {
      await zipRoundTrip(browser, url, page, session);
    } else {
      const run = session.runs[0];
      await resize(page, session.frameAt(run.first + run.steps.length), palette, session.name);
    }
  } catch (error) {
    check(false, `${session.name}: ${error.message}`);
  } finally {
    await context.close();
    fs.rmSync(session.downloads, {recursive: true, force: true});
  }
}

// The help button opens the guide beside the game, in English and Russian,
// its tables as tables, and the game's page goes on as it was.
async function helpOpens(browser, url) {
  const {context, page} = await openPage(browser, url, {width: 1400, height: 800});
  try {
    const opened = new Promise(resolve => context.once('targetcreated', resolve));
    await page.click('#help');
    const help = await (await opened).page();
    await help.waitForSelector('#ru table');
    const headings = await help.$$eval('h1', hs => hs.map(h => h.textContent));
    check(headings.join('|') === 'How to play macrogame|Как играть в macrogame', `the help's headings: ${headings}`);
    check(await help.$$eval('#en table', ts => ts.length) > 0, 'the English help has no tables');
    const links = await help.$$eval('a[href$=".md"]', as => as.length);
    check(links === 0, `the help links to ${links} files that the page does not have`);
    check(await page.evaluate(() => Module.macrogame.exitCode) === null, 'the game ended when the help opened');
  } catch (error) {
    check(false, `the help button: ${error.message}`);
  } finally {
    await context.close();
  }
}

async function animationFrameMs(browser, url) {
  const {context, page} = await openPage(browser, url, {width: 1400, height: 800});
  const ms = await page.evaluate(() => new Promise(resolve => {
    const times = [];
    const step = t => (times.push(t) < 31 ? requestAnimationFrame(step) : resolve((times[30] - times[0]) / 30));
    requestAnimationFrame(step);
  }));
  await context.close();
  return ms;
}

function gzipBytes() {
  let total = 0;
  for (const name of kPageFiles) {
    const gzip = zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), {level: 9}).length;
    console.log(`${name}: ${gzip} bytes gzip`);
    total += gzip;
  }
  return total;
}

async function main() {
  const total = gzipBytes();
  check(total <= kMostGzipBytes, `the page's files take ${total} bytes gzip, more than ${kMostGzipBytes}`);
  console.log(`the page: ${total} bytes gzip (at most ${kMostGzipBytes})`);

  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/macrogame.html`;
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args});
  const figures = {firstPictureMs: [], keyFrameMs: [], keptKeyFrameMs: []};
  try {
    const palette = fs.readFileSync(path.join(framesDir, 'palette.rgb'));
    for (const session of sessions()) await playSession(browser, url, session, palette, figures);
    await nameByDeviceKeyboard(browser, url);
    await worldLoads(browser, url);
    await helpOpens(browser, url);
    const frameMs = await animationFrameMs(browser, url);
    const most = values => Math.max(...values).toFixed(1);
    console.log(`first picture: at most ${most(figures.firstPictureMs)} ms after the page's start`);
    console.log(`a key's frame: at most ${most(figures.keyFrameMs)} ms after the key, over ` +
                `${figures.keyFrameMs.length} keys; an animation frame takes ${frameMs.toFixed(1)} ms`);
    console.log(`a key whose step was kept in the browser's storage first: at most ` +
                `${most(figures.keptKeyFrameMs)} ms, over ${figures.keptKeyFrameMs.length} keys`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch(error => {
  console.log(`FAILED: ${error.stack}`);
  process.exit(1);
});
