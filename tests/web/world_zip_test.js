// The page's zip files of a world, in Node on a file system of a few maps:
// a world goes out and comes back the same, deflated entries as zip tools
// write them are read, and a file that is no zip, is damaged or names
// something outside the world changes nothing.
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const zlib = require('node:zlib');
const WorldZip = require('../../web/world_zip.js');

// The few calls of Emscripten's FS that the zip code makes.
function memoryFs(files = {}) {
  const dirs = new Set(['/w']), data = new Map();
  for (const [name, text] of Object.entries(files)) {
    const parts = name.split('/');
    for (let i = 1; i < parts.length; i++) dirs.add(`/w/${parts.slice(0, i).join('/')}`);
    data.set(`/w/${name}`, new TextEncoder().encode(text));
  }
  const children = dir => ['.', '..', ...[...dirs, ...data.keys()]
      .filter(p => p.startsWith(`${dir}/`) && !p.slice(dir.length + 1).includes('/'))
      .map(p => p.slice(dir.length + 1))];
  return {
    readdir: children,
    stat: path => ({mode: dirs.has(path) ? 1 : 0}),
    isDir: mode => mode === 1,
    readFile: path => data.get(path),
    writeFile: (path, bytes) => data.set(path, bytes),
    mkdir: path => dirs.add(path),
    rmdir: path => dirs.delete(path),
    unlink: path => data.delete(path),
    analyzePath: path => ({exists: dirs.has(path) || data.has(path)}),
    // Every file and directory under the world, with its text.
    contents: () => [...[...dirs].map(d => [d, null]), ...[...data].map(([p, b]) => [p, new TextDecoder().decode(b)])]
        .filter(([p]) => p !== '/w').sort(),
  };
}

const zipBytes = async fs => (await WorldZip.toZip(fs, '/w').arrayBuffer());

// A zip of one deflated file, as other zip tools write them: its local
// header and its central one share the fields from "method" on, 2 bytes
// further along in the central one.
function deflatedZip(name, text) {
  const n = Buffer.from(name), raw = Buffer.from(text), packed = zlib.deflateRawSync(raw);
  const header = (signature, size, shift) => {
    const bytes = Buffer.alloc(size);
    bytes.writeUInt32LE(signature, 0);
    bytes.writeUInt16LE(8, 8 + shift);  // deflated
    bytes.writeUInt32LE(WorldZip.crc32(raw), 14 + shift);
    bytes.writeUInt32LE(packed.length, 18 + shift);
    bytes.writeUInt32LE(raw.length, 22 + shift);
    bytes.writeUInt16LE(n.length, 26 + shift);
    return bytes;
  };
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(1, 8);
  end.writeUInt16LE(1, 10);
  end.writeUInt32LE(46 + n.length, 12);
  end.writeUInt32LE(30 + n.length + packed.length, 16);
  const zip = Buffer.concat([header(0x04034b50, 30, 0), n, packed, header(0x02014b50, 46, 2), n, end]);
  return zip.buffer.slice(zip.byteOffset, zip.byteOffset + zip.length);
}

// A stored zip whose phase file has a byte changed.
async function changedByte() {
  const bytes = new Uint8Array(await zipBytes(memoryFs({'PRS1/Faza.dat': 'phase'})));
  const at = Buffer.from(bytes).indexOf('phase');
  bytes[at] ^= 1;
  return bytes.buffer;
}

const kWorld = {'Pl.dat': 'registry', 'PRS1/Faza.dat': 'phase', 'PRS1/PlHis.prz': '', 'Отчёт/а.txt': 'кириллица'};

test('a world goes out as a zip file and comes back in place of another, the same', async () => {
  const from = memoryFs(kWorld), into = memoryFs({'Old.dat': 'gone', 'PRS9/x': 'gone'});
  await WorldZip.fromZip(into, '/w', await zipBytes(from));
  assert.deepStrictEqual(into.contents(), from.contents());
});

test('deflated entries are read', async () => {
  const into = memoryFs();
  await WorldZip.fromZip(into, '/w', deflatedZip('PRS1/Faza.dat', 'phase '.repeat(100)));
  assert.deepStrictEqual(into.contents(), [['/w/PRS1', null], ['/w/PRS1/Faza.dat', 'phase '.repeat(100)]]);
});

test('a file that is no zip, or names a place outside the world, changes nothing', async () => {
  const cases = [
    ['no zip', new TextEncoder().encode('not a zip file at all, not even close').buffer, /not a zip/],
    ['cut short', (await zipBytes(memoryFs(kWorld))).slice(0, 60), /not a zip/],
    ['a byte changed', await changedByte(), /Faza.dat: a damaged entry/],
    ['up and out', deflatedZip('../outside.dat', 'x'), /outside the world/],
    ['from the root', deflatedZip('/etc/outside.dat', 'x'), /outside the world/],
    ['a DOS path', deflatedZip('..\\outside.dat', 'x'), /outside the world/],
  ];
  for (const [what, bytes, message] of cases) {
    const into = memoryFs(kWorld), before = into.contents();
    await assert.rejects(WorldZip.fromZip(into, '/w', bytes), message, what);
    assert.deepStrictEqual(into.contents(), before, what);
  }
});
