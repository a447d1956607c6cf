// The world as a zip file and back, for handing a game in. Writing: every
// file of a directory of the page's file system, stored (no compression)
// with UTF-8 names. Reading: stored and deflated entries, as zip tools and
// file managers write them, read whole and checked apart from any world
// before the page changes anything: every entry against its CRC-32 and its
// declared size, the whole world at most kMostWorldBytes, every name one
// the game's DOS files can have, inside the world, and a readable Pl.dat at its top (a zip of the
// world's folder has its one top folder taken off). What is wrong is a
// Refusal, the only error the reader throws, in the page's words.
'use strict';

const WorldZip = (() => {
  const Inflate = typeof InflateRaw !== 'undefined' ? InflateRaw : require('./inflate_raw.js');

  // Far above any world a game makes (a few hundred kilobytes), far below
  // what would trouble a browser's tab.
  const kMostWorldBytes = 64 * 1024 * 1024;
  const kMostEntries = 4096;
  const kRegistryName = 'PL.DAT';
  const kPlayerRecordSize = 23;
  const kMostPlayerRecords = 4096;

  class Refusal extends Error {}
  const refuse = message => { throw new Refusal(message); };
  const quoted = name => `«${name}»`;

  const kCrcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc32 = bytes => {
    let c = 0xFFFFFFFF;
    for (const b of bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  };

  // Every file under dir as [relative name, bytes], directories as "name/".
  function listFiles(FS, dir, prefix = '') {
    const files = [];
    for (const name of FS.readdir(dir).sort()) {
      if (name === '.' || name === '..') continue;
      const path = `${dir}/${name}`;
      if (FS.isDir(FS.stat(path).mode)) {
        files.push([`${prefix}${name}/`, new Uint8Array(0)]);
        files.push(...listFiles(FS, path, `${prefix}${name}/`));
      } else {
        files.push([`${prefix}${name}`, FS.readFile(path)]);
      }
    }
    return files;
  }

  // Every entry dated 1 January 1993, the game's first month (DOS date).
  const kDosDate = (1993 - 1980) << 9 | 1 << 5 | 1;

  // The zip file of [name, bytes] entries, as they are: names are not checked.
  function zipBytes(files) {
    const encoder = new TextEncoder();
    const parts = [], central = [];
    let offset = 0;
    for (const [name, bytes] of files) {
      const n = encoder.encode(name), crc = crc32(bytes);
      const local = new DataView(new ArrayBuffer(30 + n.length));
      local.setUint32(0, 0x04034b50, true);
      local.setUint16(4, 20, true);       // version needed
      local.setUint16(6, 0x0800, true);   // UTF-8 names; stored, at 8
      local.setUint16(12, kDosDate, true);
      local.setUint32(14, crc, true);
      local.setUint32(18, bytes.length, true);
      local.setUint32(22, bytes.length, true);
      local.setUint16(26, n.length, true);
      new Uint8Array(local.buffer).set(n, 30);
      const entry = new DataView(new ArrayBuffer(46 + n.length));
      entry.setUint32(0, 0x02014b50, true);
      entry.setUint16(4, 20, true);       // made by
      entry.setUint16(6, 20, true);       // version needed
      entry.setUint16(8, 0x0800, true);
      entry.setUint16(14, kDosDate, true);
      entry.setUint32(16, crc, true);
      entry.setUint32(20, bytes.length, true);
      entry.setUint32(24, bytes.length, true);
      entry.setUint16(28, n.length, true);
      entry.setUint32(42, offset, true);
      new Uint8Array(entry.buffer).set(n, 46);
      parts.push(new Uint8Array(local.buffer), bytes);
      central.push(new Uint8Array(entry.buffer));
      offset += local.byteLength + bytes.length;
    }
    const size = central.reduce((total, c) => total + c.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, central.length, true);
    end.setUint16(10, central.length, true);
    end.setUint32(12, size, true);
    end.setUint32(16, offset, true);
    const zip = new Uint8Array(offset + size + 22);
    let at = 0;
    for (const part of [...parts, ...central, new Uint8Array(end.buffer)]) {
      zip.set(part, at);
      at += part.length;
    }
    return zip;
  }

  const toZip = (FS, dir) => new Blob([zipBytes(listFiles(FS, dir))], {type: 'application/zip'});

  const kDamaged = 'zip-файл повреждён';

  // Names are UTF-8 when the entry says so or when they read as UTF-8;
  // otherwise they are in the DOS code page of Russian Windows, as its
  // file manager writes them.
  function entryName(bytes, utf8) {
    try {
      return new TextDecoder('utf-8', {fatal: true}).decode(bytes);
    } catch {
      if (utf8) refuse(kDamaged);
      return new TextDecoder('ibm866').decode(bytes);
    }
  }

  // The central directory's entries, every field checked against the file,
  // before a byte is inflated.
  function centralEntries(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const u16 = at => view.getUint16(at, true), u32 = at => view.getUint32(at, true);
    let end = bytes.length - 22;
    const earliest = Math.max(0, end - 0xFFFF);
    while (end >= earliest && u32(end) !== 0x06054b50) end--;
    if (end < earliest) refuse('это не zip-файл');
    const count = u16(end + 10);
    if (u16(end + 4) !== 0 || u16(end + 8) !== count) refuse('zip-файл из нескольких частей');
    if (count > kMostEntries) refuse(`в zip-файле больше ${kMostEntries} записей`);
    const entries = [];
    let at = u32(end + 16), total = 0;
    for (let i = 0; i < count; i++) {
      if (at + 46 > end || u32(at) !== 0x02014b50) refuse(kDamaged);
      const flags = u16(at + 8), method = u16(at + 10), nameLength = u16(at + 28);
      const next = at + 46 + nameLength + u16(at + 30) + u16(at + 32);
      if (next > end) refuse(kDamaged);
      const name = entryName(bytes.subarray(at + 46, at + 46 + nameLength), (flags & 0x0800) !== 0);
      const entry = {name, method, crc: u32(at + 16), packed: u32(at + 20), size: u32(at + 24), local: u32(at + 42)};
      if (flags & 0x0001) refuse(`${quoted(name)}: зашифрован`);
      if (method !== 0 && method !== 8) refuse(`${quoted(name)}: сжат способом, который страница не читает`);
      total += entry.size;
      if (total > kMostWorldBytes) refuse(`мир в zip-файле больше ${kMostWorldBytes >> 20} МБ`);
      entries.push(entry);
      at = next;
    }
    return {entries, view};
  }

  function entryBytes(bytes, view, entry) {
    const local = entry.local;
    if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034b50) refuse(kDamaged);
    const data = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    if (data + entry.packed > bytes.length) refuse(kDamaged);
    const packed = bytes.subarray(data, data + entry.packed);
    let out;
    if (entry.method === 0) {
      if (entry.packed !== entry.size) refuse(`${quoted(entry.name)}: запись повреждена`);
      out = packed.slice();
    } else {
      try {
        out = Inflate.inflate(packed, entry.size);
      } catch (error) {
        if (!(error instanceof Inflate.Stop)) throw error;
        refuse(`${quoted(entry.name)}: ` +
               (error.reason === 'longer' ? 'распаковывается больше, чем заявлено' : 'запись повреждена'));
      }
    }
    if (crc32(out) !== entry.crc) refuse(`${quoted(entry.name)}: запись повреждена`);
    return out;
  }

  // Every entry of a zip file as [name, bytes], in the file's order.
  function readZip(buffer) {
    const bytes = new Uint8Array(buffer);
    const {entries, view} = centralEntries(bytes);
    return entries.map(entry => [entry.name, entryBytes(bytes, view, entry)]);
  }

  // A name the game's DOS files can have: the printable characters of
  // code page 866 but those DOS keeps for paths and patterns, not
  // beginning with a dot (the game's own temporary files) or a blank, not
  // ending in a blank or a dot, and short enough for any host's folder.
  const kCp866 = new TextDecoder('ibm866').decode(Uint8Array.from({length: 128}, (_, i) => 128 + i));
  const kNameChars = new Set([...Array.from({length: 95}, (_, i) => String.fromCharCode(32 + i)), ...kCp866]);
  for (const c of '\\/:*?"<>|') kNameChars.delete(c);
  const kMostNameBytes = 255;
  const isDosName = part => part !== '' && [...part].every(c => kNameChars.has(c)) && !/^[. ]|[. ]$/.test(part) &&
    new TextEncoder().encode(part).length <= kMostNameBytes;

  // What macOS adds to what it zips, for its own metadata.
  const isMacMetadata = name => name.startsWith('__MACOSX/') || name.split('/').pop() === '.DS_Store';

  // The entries' names as paths in the world: "\" as "/", the one folder
  // that holds everything taken off.
  function worldPaths(entries) {
    const named = entries.map(([name, bytes]) => [name.replace(/\\/g, '/'), bytes])
        .filter(([name]) => !isMacMetadata(name));
    if (named.length === 0) refuse('zip-файл пуст');
    const top = named[0][0].split('/')[0];
    const inOneFolder = !['', '.', '..'].includes(top) && named.every(([name]) => name.startsWith(`${top}/`));
    return named.map(([name, bytes]) => [inOneFolder ? name.slice(top.length + 1) : name, bytes])
        .filter(([name]) => !inOneFolder || name !== '');
  }

  function checkName(name) {
    const parts = (name.endsWith('/') ? name.slice(0, -1) : name).split('/');
    if (name.startsWith('/') || parts.includes('..')) refuse(`${quoted(name)}: имя вне мира`);
    if (name === '' || name === '/') refuse('запись без имени');
    const wrong = parts.find(part => !isDosName(part));
    if (wrong === undefined) return parts;
    if (wrong === '.macrogame-journal' || wrong.endsWith('.partial'))
      refuse(`${quoted(name)}: запись мира не завершена; откройте мир в программе, она её завершит`);
    refuse(`${quoted(name)}: недопустимое имя для DOS`);
  }

  // One kind and one spelling for each name, as DOS sees it (any letter case).
  function checkKinds(paths) {
    const kinds = new Map();
    const claim = (path, kind) => {
      const key = path.toUpperCase(), had = kinds.get(key);
      if (had === undefined) return kinds.set(key, {path, kind});
      if (had.kind !== kind) refuse(`${quoted(path)}: и файл, и папка`);
      if (kind === 'file') refuse(`${quoted(path)}: в zip-файле дважды`);
      if (had.path !== path) refuse(`${quoted(had.path)} и ${quoted(path)}: одно имя в DOS`);
    };
    for (const {parts, isDir} of paths) {
      for (let i = 1; i < parts.length; i++) claim(parts.slice(0, i).join('/'), 'dir');
      claim(parts.join('/'), isDir ? 'dir' : 'file');
    }
  }

  function checkRegistry(files) {
    const registry = files.find(([name]) => name.toUpperCase() === kRegistryName);
    if (registry === undefined) refuse('в zip-файле нет мира: нет файла Pl.dat');
    const length = registry[1].length;
    if (length % kPlayerRecordSize !== 0) refuse(`Pl.dat повреждён: его длина не кратна ${kPlayerRecordSize} байтам`);
    if (length / kPlayerRecordSize > kMostPlayerRecords) refuse(`в Pl.dat больше ${kMostPlayerRecords} записей`);
  }

  // The world a zip file holds, as listFiles gives a world: every file and
  // directory once, directories as "name/", parents before what they hold.
  function readWorld(buffer) {
    const files = worldPaths(readZip(buffer));
    const paths = files.map(([name]) => ({name, isDir: name.endsWith('/'), parts: checkName(name)}));
    checkKinds(paths);
    const world = new Map();
    paths.forEach(({parts, isDir}, i) => {
      for (let k = 1; k < parts.length; k++) world.set(`${parts.slice(0, k).join('/')}/`, new Uint8Array(0));
      world.set(parts.join('/') + (isDir ? '/' : ''), isDir ? new Uint8Array(0) : files[i][1]);
    });
    const sorted = [...world].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
    checkRegistry(sorted);
    return sorted;
  }

  // Writes a world that readWorld gave into dir, which is empty.
  function writeWorld(FS, dir, files) {
    for (const [name, bytes] of files) {
      if (name.endsWith('/')) FS.mkdir(`${dir}/${name.slice(0, -1)}`);
      else FS.writeFile(`${dir}/${name}`, bytes);
    }
  }

  return {readWorld, writeWorld, readZip, zipBytes, toZip, listFiles, crc32, Refusal, kMostWorldBytes};
})();

// The page has it as a global; the tests load it as a module.
if (typeof module !== 'undefined') module.exports = WorldZip;
