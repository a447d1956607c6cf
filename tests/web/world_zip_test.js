// The page's zip files of a world, in Node: a world goes out and comes back
// the same; zips as zip tools and file managers write them are read; every
// zip that holds no whole world is refused with the page's words for what
// is wrong, zip bombs included, whose inflating stops at the declared size.
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const WorldZip = require('../../web/world_zip.js');
const InflateRaw = require('../../web/inflate_raw.js');
const {zipOf, zeroBomb, worldEntries} = require('./zip_fixtures.js');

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
    // Every file and directory under the world, with its text.
    contents: () => [...[...dirs].map(d => [d, null]), ...[...data].map(([p, b]) => [p, new TextDecoder().decode(b)])]
        .filter(([p]) => p !== '/w').sort(),
  };
}

const kRegistry = 'R'.repeat(46);  // two player records
const kWorld = {'Pl.dat': kRegistry, 'PRS1/Faza.dat': 'phase', 'PRS1/PlHis.prz': '', 'Отчёт/а.txt': 'кириллица'};
const texts = world => world.map(([name, bytes]) => [name, new TextDecoder().decode(bytes)]);

test('a world goes out as a zip file and comes back the same', () => {
  const from = memoryFs(kWorld), into = memoryFs();
  WorldZip.writeWorld(into, '/w', WorldZip.readWorld(WorldZip.zipBytes(WorldZip.listFiles(from, '/w'))));
  assert.deepStrictEqual(into.contents(), from.contents());
});

test('zips as zip tools and file managers write them are read', () => {
  const want = [['PRS1/', ''], ['PRS1/Faza.dat', 'phase '.repeat(100)], ['Pl.dat', kRegistry]];
  const files = {'Pl.dat': kRegistry, 'PRS1/Faza.dat': 'phase '.repeat(100)};
  const cp866 = Buffer.from([0x8e, 0xe2, 0xe7, 0xa5, 0xe2, 0x2e, 0xe2, 0xa5, 0xaa]);  // "Отчет.тек"
  const cases = [
    ['deflated, no directory entries', worldEntries(files, '', true), want],
    ['the world\'s folder', [{name: 'macrogame/'}, ...worldEntries(files, 'macrogame/', true)], want],
    ['the folder and macOS\'s metadata beside it',
     [...worldEntries(files, 'мир/'), {name: '__MACOSX/мир/._Pl.dat', data: 'x'}], want],
    ['DOS separators', worldEntries({'Pl.dat': kRegistry, 'PRS1\\Faza.dat': 'phase '.repeat(100)}), want],
    ['a name in the DOS code page', [...worldEntries(files), {nameBytes: cp866, data: 'т'}],
     [...want, ['Отчет.тек', 'т']]],
    ['a registry of no players, its name in capitals', worldEntries({'PL.DAT': ''}), [['PL.DAT', '']]],
    ['a cycle\'s files kept, and notes of the teacher\'s', [...worldEntries(files), {name: 'PRS1/Reports-01.prz', data: 'r'},
                                                              {name: 'Мои заметки.txt', data: 'н'}],
     [...want.slice(0, 2), ['PRS1/Reports-01.prz', 'r'], ...want.slice(2), ['Мои заметки.txt', 'н']]],
    ['macOS\'s metadata in the world', [...worldEntries(files), {name: 'PRS1/.DS_Store', data: 'x'}], want],
  ];
  for (const [what, entries, expected] of cases) {
    assert.deepStrictEqual(texts(WorldZip.readWorld(zipOf(entries))), expected, what);
  }
});

test('a zip that holds no whole world is refused, and says why', () => {
  const demo = worldEntries(kWorld);
  const stored = zipOf(demo);
  const changed = new Uint8Array(stored.slice(0));
  changed[Buffer.from(changed).indexOf('phase')] ^= 1;
  const cases = [
    ['no zip', new TextEncoder().encode('not a zip file at all, not even close').buffer, /это не zip-файл/],
    ['cut short', stored.slice(0, 60), /это не zip-файл/],
    ['a byte changed', changed.buffer, /«PRS1\/Faza.dat»: запись повреждена/],
    ['up and out', zipOf([...demo, {name: '../outside.dat'}]), /«..\/outside.dat»: имя вне мира/],
    ['from the root', zipOf([{name: '/etc/outside.dat'}]), /имя вне мира/],
    ['up and out, DOS style', zipOf([...demo, {name: '..\\outside.dat'}]), /имя вне мира/],
    ['a world in a folder, then a and a/b', zipOf([...worldEntries(kWorld, 'ZIPWORLD/'), {name: 'a'}, {name: 'a/b'}]),
     /«a»: и файл, и папка/],
    ['an entry named .', zipOf([...demo, {name: '.'}]), /«.»: недопустимое имя для DOS/],
    ['an entry with no name', zipOf([...demo, {name: ''}]), /запись без имени/],
    ['Pl.dat/ before Pl.dat', zipOf([{name: 'Pl.dat/'}, ...demo]), /«Pl.dat»: и файл, и папка/],
    ['an empty zip', zipOf([]), /zip-файл пуст/],
    ['no world', zipOf([{name: 'README.TXT', data: 'hello'}]), /нет файла Pl.dat/],
    ['a world in a folder of a folder', zipOf(worldEntries(kWorld, 'a/b/')), /нет файла Pl.dat/],
    ['a registry cut inside a record', zipOf(worldEntries({'Pl.dat': 'R'.repeat(24)})), /Pl.dat повреждён/],
    ['a sign DOS keeps for patterns', zipOf([...demo, {name: 'PRS1/Faza?.dat'}]), /«PRS1\/Faza\?.dat»: недопустимое имя/],
    ['a letter code page 866 lacks', zipOf([...demo, {name: 'Müller.txt'}]), /«Müller.txt»: недопустимое имя/],
    ['a name ending in a dot', zipOf([...demo, {name: 'PRS1./x'}]), /недопустимое имя/],
    ['a control character', zipOf([...demo, {name: 'a\tb'}]), /недопустимое имя/],
    ['a file twice', zipOf([...demo, {name: 'Pl.dat', data: kRegistry}]), /«Pl.dat»: в zip-файле дважды/],
    ['one name in two spellings', zipOf([...demo, {name: 'prs1/Graphs.prz'}]), /«PRS1» и «prs1»: одно имя в DOS/],
    ['a pending change of the world', zipOf([...demo, {name: '.macrogame-journal', data: 'MGJ1'}]),
     /запись мира не завершена/],
    ['encrypted', zipOf([...demo, {name: 'x.dat', data: 'x', flags: 0x0801}]), /«x.dat»: зашифрован/],
    ['another compression', zipOf([...demo, {name: 'x.dat', data: 'x', method: 12}]), /«x.dat»: сжат способом/],
    ['a damaged deflate stream', zipOf([...demo, {name: 'x.dat', packed: Buffer.from([0xff, 0xff, 0xff]), size: 9}]),
     /«x.dat»: запись повреждена/],
    ['deflated shorter than declared', zipOf([...demo, {name: 'x.dat', data: 'xyz', deflate: true, size: 4}]),
     /«x.dat»: запись повреждена/],
    ['stored shorter than declared', zipOf([...demo, {name: 'x.dat', data: 'xyz', size: 4}]), /«x.dat»: запись повреждена/],
    ['too many entries', zipOf(Array.from({length: 4097}, (_, i) => ({name: `F${i}`}))), /больше 4096 записей/],
  ];
  for (const [what, bytes, message] of cases) {
    assert.throws(() => WorldZip.readWorld(bytes), error => error instanceof WorldZip.Refusal && message.test(error.message),
                  what);
  }
});

test('a zip bomb is refused at its declared size, or before inflating at all', () => {
  const bomb = zeroBomb(1024);  // a GiB from about a megabyte
  assert.ok(bomb.length < 1.5e6);
  // The stream stops as soon as it passes the size it was given.
  assert.throws(() => InflateRaw.inflate(bomb, 1 << 20), error => error instanceof InflateRaw.Stop && error.reason === 'longer');
  const world = worldEntries(kWorld);
  const before = process.memoryUsage().arrayBuffers;
  const cases = [
    ['declared small', [...world, {name: 'PRS1/Reports.prz', packed: bomb, size: 4096}], /распаковывается больше, чем заявлено/],
    ['declared as it is', [...world, {name: 'PRS1/Reports.prz', packed: bomb, size: 1 << 30}], /больше 64 МБ/],
    ['many entries, each declared below the bound',
     [...world, ...Array.from({length: 8}, (_, i) => ({name: `B${i}.dat`, packed: bomb, size: 60 << 20}))], /больше 64 МБ/],
  ];
  for (const [what, entries, message] of cases) {
    assert.throws(() => WorldZip.readWorld(zipOf(entries)), message, what);
  }
  // No more than the zips themselves and the declared sizes were ever held.
  assert.ok(process.memoryUsage().arrayBuffers - before < 32 << 20);
});
