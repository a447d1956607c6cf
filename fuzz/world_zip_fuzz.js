// The fuzzer of the page's zip reader (web/world_zip.js), under Node.js.
// Each input is a seed zip damaged at random (bytes, header fields, ranges
// cut, copied or spliced from another seed) or a random world written as a
// zip, stored or deflated. The reader must give a world or its own
// Refusal, nothing else; never ask the inflater for more than the bound of
// a world; give only names inside the world, each once, with Pl.dat; and
// read back every world it wrote, the same.
//
//   node fuzz/world_zip_fuzz.js SEED COUNT [SECONDS]
//
// SEED    a number; the same seed and count give the same inputs and the same
//         result. "random" picks one and prints it, to run again.
// COUNT   inputs to try.
// SECONDS stop earlier after this long (for long campaigns).
// Prints one line "world_zip: N executions ..."; exit code 1 after the first
// input that breaks a check, which is written to MACROGAME_FUZZ_OUT (or the
// temporary directory) and named on standard output.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const crypto = require('node:crypto');
const WorldZip = require('../web/world_zip.js');
const InflateRaw = require('../web/inflate_raw.js');
const {zipOf, zeroBomb} = require('../tests/web/zip_fixtures.js');

const [seedArg, countArg, secondsArg] = process.argv.slice(2);
if (seedArg === undefined || !(Number(countArg) >= 0)) {
  console.error('usage: node fuzz/world_zip_fuzz.js SEED COUNT [SECONDS]');
  process.exit(2);
}
const seed = seedArg === 'random' ? crypto.randomInt(2 ** 31) : Number(seedArg) >>> 0;
const count = Number(countArg);
const deadline = secondsArg === undefined ? Infinity : Date.now() + 1000 * Number(secondsArg);

// mulberry32: small, and the same sequence everywhere.
let state = seed;
function random() {
  state = (state + 0x6D2B79F5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
}
const below = n => Math.floor(random() * n);
const pick = list => list[below(list.length)];
const randomBytes = n => Uint8Array.from({length: n}, () => (random() < 0.5 ? below(256) : below(4)));

const kNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&'()-@^_`{}~АБВЖЯабвжяЁё№";
const randomPart = length => Array.from({length}, () => pick(kNameChars)).join('');
// Names as the game writes them (PRS1, Faza.dat, Reports-01.prz) and as
// people name what they put beside them (Мои заметки.txt).
const dosName = () => randomPart(1 + below(10)) + (random() < 0.2 ? ` ${randomPart(1 + below(8))}` : '') +
  (random() < 0.7 ? `.${randomPart(1 + below(3))}` : '');

// A world of random files in random folders, with its Pl.dat, as
// readWorld gives one: parents first, sorted by name, every name once in
// any letter case (DOS sees them as one).
const byName = ([a], [b]) => (a < b ? -1 : a > b ? 1 : 0);
function randomWorld() {
  const world = [['Pl.dat', randomBytes(23 * below(10))]];
  const taken = new Set(['PL.DAT']);
  const fill = (prefix, depth) => {
    for (let i = below(depth === 0 ? 10 : 5); i > 0; i--) {
      const name = dosName(), key = (prefix + name).toUpperCase();
      if (taken.has(key)) continue;
      taken.add(key);
      if (depth < 3 && random() < 0.3) {
        world.push([`${prefix}${name}/`, new Uint8Array(0)]);
        fill(`${prefix}${name}/`, depth + 1);
      } else {
        world.push([prefix + name, randomBytes(below(4) === 0 ? below(40000) : below(300))]);
      }
    }
  };
  fill('', 0);
  return world.sort(byName);
}

const deflatedZip = (world, level) => new Uint8Array(zipOf(world.map(([name, bytes]) =>
  (name.endsWith('/') ? {name} : {name, data: bytes, packed: zlib.deflateRawSync(bytes, {level}), method: 8}))));

function seeds() {
  const world = randomWorld();
  return [
    WorldZip.zipBytes(world),
    deflatedZip(world, 9),
    new Uint8Array(zipOf(world.map(([name, bytes]) => ({name: `macrogame/${name}`, data: bytes, deflate: true})))),
    new Uint8Array(zipOf([{name: 'Pl.dat'}, {name: 'B.dat', packed: zeroBomb(2), size: 1000}])),
    new Uint8Array(zipOf([])),
  ];
}

const kInteresting = [0, 1, 2, 22, 23, 30, 46, 0x7F, 0x80, 0xFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFF];

// The places of the zip's headers: their fields are where a damage tells.
function headerOffsets(bytes) {
  const places = [];
  for (let i = 0; i + 4 <= bytes.length; i++) {
    if (bytes[i] === 0x50 && bytes[i + 1] === 0x4b && bytes[i + 2] <= 6 && bytes[i + 3] <= 6) places.push(i);
  }
  return places;
}

function mutate(input, others) {
  let bytes = Uint8Array.from(input);
  for (let round = 1 + below(4); round > 0; round--) {
    const at = below(bytes.length + 1);
    switch (below(7)) {
      case 0:
        if (bytes.length > 0) bytes[Math.min(at, bytes.length - 1)] ^= 1 << below(8);
        break;
      case 1: {
        const places = headerOffsets(bytes);
        if (places.length === 0) break;
        const field = pick(places) + 4 + 2 * below(21), width = pick([2, 4]), value = pick(kInteresting);
        for (let k = 0; k < width && field + k < bytes.length; k++) bytes[field + k] = (value / 2 ** (8 * k)) & 0xFF;
        break;
      }
      case 2: bytes = bytes.subarray(0, at); break;
      case 3: bytes = Uint8Array.from([...bytes.subarray(0, at), ...randomBytes(1 + below(64)), ...bytes.subarray(at)]); break;
      case 4: {
        const end = Math.min(bytes.length, at + below(256));
        bytes = Uint8Array.from([...bytes.subarray(0, at), ...bytes.subarray(end)]);
        break;
      }
      case 5: {
        const from = below(bytes.length + 1), piece = bytes.subarray(from, from + below(512));
        bytes = Uint8Array.from([...bytes.subarray(0, at), ...piece, ...bytes.subarray(at)]);
        break;
      }
      default: {
        const other = pick(others), from = below(other.length + 1);
        bytes = Uint8Array.from([...bytes.subarray(0, at), ...other.subarray(from)]);
      }
    }
  }
  return bytes;
}

// The inflater's sizes asked for in one read, to hold them to the bound.
let inflated = 0;
const inflate = InflateRaw.inflate;
InflateRaw.inflate = (input, size) => {
  inflated += size;
  return inflate(input, size);
};

// What a world the reader gives must be; null when it is.
function worldProblem(world) {
  const names = new Set();
  let total = 0;
  for (const [name, bytes] of world) {
    const parts = name.replace(/\/$/, '').split('/');
    if (name.startsWith('/') || name.includes('\\') || parts.some(p => p === '' || p === '.' || p === '..' || /[\0-\x1f]/.test(p)))
      return `a name outside the world: ${JSON.stringify(name)}`;
    if (names.has(name.toUpperCase())) return `a name twice: ${name}`;
    if (parts.length > 1 && !names.has(`${parts.slice(0, -1).join('/')}/`.toUpperCase()))
      return `${name} before its folder`;
    names.add(name.toUpperCase());
    total += bytes.length;
  }
  if (total > WorldZip.kMostWorldBytes) return `a world of ${total} bytes`;
  const registry = world.find(([name]) => name.toUpperCase() === 'PL.DAT');
  return registry && registry[1].length % 23 === 0 ? null : 'no readable Pl.dat';
}

const sameWorld = (a, b) => a.length === b.length &&
  a.every(([name, bytes], i) => name === b[i][0] && Buffer.compare(Buffer.from(bytes), Buffer.from(b[i][1])) === 0);

// Reads one input: the problem found (null for none), and whether it gave
// a world.
function tryInput(bytes, wrote) {
  inflated = 0;
  let world;
  try {
    world = WorldZip.readWorld(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
  } catch (error) {
    if (!(error instanceof WorldZip.Refusal)) return {problem: `threw ${error && error.stack}`};
    if (inflated > WorldZip.kMostWorldBytes) return {problem: `inflated ${inflated} bytes before refusing`};
    return {problem: wrote ? `refused a world it wrote: ${error.message}` : null, read: false};
  }
  if (inflated > WorldZip.kMostWorldBytes) return {problem: `inflated ${inflated} bytes`};
  const problem = worldProblem(world);
  if (problem) return {problem};
  return {problem: wrote && !sameWorld(world, wrote) ? 'read back another world than it wrote' : null, read: true};
}

function main() {
  const counts = {executions: 0, worlds: 0, refused: 0, roundTrips: 0};
  let pool = seeds();
  for (let i = 0; i < count && Date.now() < deadline; i++) {
    if (i % 64 === 0) pool = seeds();
    let bytes, wrote = null;
    if (below(8) === 0) {
      wrote = randomWorld();
      bytes = below(2) ? WorldZip.zipBytes(wrote) : deflatedZip(wrote, below(10));
      counts.roundTrips++;
    } else {
      bytes = mutate(pick(pool), pool);
    }
    const {problem, read} = tryInput(bytes, wrote);
    counts.executions++;
    if (problem) {
      const dir = process.env.MACROGAME_FUZZ_OUT || os.tmpdir();
      fs.mkdirSync(dir, {recursive: true});
      const file = path.join(dir, `world_zip-seed${seed}-input${i}.zip`);
      fs.writeFileSync(file, bytes);
      console.log(`world_zip: seed ${seed}, input ${i}: ${problem}\nthe input: ${file}`);
      process.exit(1);
    }
    if (wrote === null) counts[read ? 'worlds' : 'refused']++;
  }
  console.log(`world_zip: ${counts.executions} executions from seed ${seed}: ${counts.roundTrips} worlds written ` +
              `and read back, ${counts.worlds} damaged zips read as worlds, ${counts.refused} refused`);
}

main();
