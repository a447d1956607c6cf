// The web page in Debian's headless Chromium, driven through the DevTools
// protocol (puppeteer-core): for each key script of the end-to-end tests
// the page is opened from a server of this process on 127.0.0.1, the keys
// are typed as the browser's key events, and after every key the canvas
// must hold the headless backend's frame for the same keys, pixel for
// pixel. Also the page's size (gzip), and as figures only: the first
// picture after the page's start and each key's frame after the key.
//
// node page_test.js PAGE_DIR FRAMES_DIR
//   PAGE_DIR   macrogame.html, .js, .wasm and .data
//   FRAMES_DIR what headless_frames wrote: scenarios.txt, NAME.frames, palette.rgb
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const {serve} = require('./static_server');
const {browserKey} = require('./browser_keys');

const [pageDir, framesDir] = process.argv.slice(2);
const kFrameBytes = 640 * 350;
const kPageFiles = ['macrogame.html', 'macrogame.js', 'macrogame.wasm', 'macrogame.data'];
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

function scenarios() {
  return fs.readFileSync(path.join(framesDir, 'scenarios.txt'), 'utf8').split('\n').filter(Boolean).map(line => {
    const [name, keys] = line.split('\t');
    const steps = keys.split(' ').filter(Boolean).map(word => {
      const [scriptWord, typed] = word.split('=');
      return {word: scriptWord, key: browserKey(typed || scriptWord)};
    });
    const frames = fs.readFileSync(path.join(framesDir, `${name}.frames`));
    return {name, steps, frames};
  });
}

// Waits until the program waits for a key with n keys typed, none queued.
async function settled(page, n) {
  await page.waitForFunction(k => Module.macrogame.keyWaits === k, {timeout: kWaitMs, polling: 'raf'}, n);
}

// Every canvas pixel against the frame scaled by the canvas's own whole
// scale; the canvas must be the picture, centred on the page.
async function compare(page, frame, palette) {
  return page.evaluate((frameText, paletteText) => {
    const bytes = text => Uint8Array.from(atob(text), c => c.charCodeAt(0));
    const indices = bytes(frameText), rgb = bytes(paletteText);
    const canvas = Module.canvas;
    const scale = canvas.width / 640;
    if (!Number.isInteger(scale) || scale < 1 || canvas.height !== 350 * scale)
      return {problem: `canvas of ${canvas.width}x${canvas.height}`};
    const ratio = window.devicePixelRatio;
    const box = canvas.getBoundingClientRect();
    const left = Math.floor((innerWidth * ratio - canvas.width) / 2) / ratio;
    const top = Math.floor((innerHeight * ratio - canvas.height) / 2) / ratio;
    if (box.width * ratio !== canvas.width || box.left !== left || box.top !== top)
      return {problem: `canvas at ${box.left},${box.top} ${box.width}x${box.height} in ${innerWidth}x${innerHeight}`};
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0, first = null;
    for (let y = 0; y < canvas.height; y++) {
      for (let x = 0; x < canvas.width; x++) {
        const c = 3 * indices[Math.floor(y / scale) * 640 + Math.floor(x / scale)];
        const p = 4 * (y * canvas.width + x);
        if (data[p] !== rgb[c] || data[p + 1] !== rgb[c + 1] || data[p + 2] !== rgb[c + 2] || data[p + 3] !== 255) {
          if (count++ === 0) first = [x, y];
        }
      }
    }
    return {count, first, scale};
  }, frame.toString('base64'), palette.toString('base64'));
}

async function expectFrame(page, frame, palette, where) {
  const result = await compare(page, frame, palette);
  if (result.problem) return check(false, `${where}: ${result.problem}`);
  return check(result.count === 0,
               `${where}: ${result.count} pixels differ at scale ${result.scale}, the first at (${result.first})`);
}

async function openPage(browser, url, viewport) {
  const context = await browser.createBrowserContext();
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

// Milliseconds from the key event to the first frame it drew, if any.
async function keyFrameMs(page) {
  return page.evaluate(() => {
    const state = Module.macrogame;
    return state.keyFrameMs === null ? null : state.keyFrameMs - window.keyDownMs;
  });
}

async function playScenario(browser, url, scenario, palette, figures) {
  const {context, page, cdp} = await openPage(browser, url, {width: 1400, height: 800});
  const frameAt = i => scenario.frames.subarray(i * kFrameBytes, (i + 1) * kFrameBytes);
  try {
    await settled(page, 0);
    figures.firstPictureMs.push(await page.evaluate(() => Module.macrogame.firstFrameMs));
    if (!await expectFrame(page, frameAt(0), palette, `${scenario.name}: before the first key`)) return;
    for (let i = 0; i < scenario.steps.length; i++) {
      await type(cdp, scenario.steps[i].key);
      await settled(page, i + 1);
      const ms = await keyFrameMs(page);
      if (ms !== null) figures.keyFrameMs.push(ms);
      const where = `${scenario.name}: after key ${i + 1} (${scenario.steps[i].word})`;
      if (!await expectFrame(page, frameAt(i + 1), palette, where)) return;
    }
    // A smaller page: the same frame at scale 1, then back at scale 2.
    const last = frameAt(scenario.steps.length);
    await page.setViewport({width: 700, height: 400});
    await page.waitForFunction(() => Module.canvas.width === 640, {timeout: kWaitMs});
    await expectFrame(page, last, palette, `${scenario.name}: the page made smaller`);
    await page.setViewport({width: 1400, height: 800});
    await page.waitForFunction(() => Module.canvas.width === 1280, {timeout: kWaitMs});
    await expectFrame(page, last, palette, `${scenario.name}: the page made larger again`);
  } catch (error) {
    check(false, `${scenario.name}: ${error.message}`);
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
  const figures = {firstPictureMs: [], keyFrameMs: []};
  try {
    const palette = fs.readFileSync(path.join(framesDir, 'palette.rgb'));
    for (const scenario of scenarios()) await playScenario(browser, url, scenario, palette, figures);
    const frameMs = await animationFrameMs(browser, url);
    const most = values => Math.max(...values).toFixed(1);
    console.log(`first picture: at most ${most(figures.firstPictureMs)} ms after the page's start`);
    console.log(`a key's frame: at most ${most(figures.keyFrameMs)} ms after the key, over ` +
                `${figures.keyFrameMs.length} keys; an animation frame takes ${frameMs.toFixed(1)} ms`);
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
