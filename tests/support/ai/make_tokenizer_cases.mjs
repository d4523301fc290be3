// Has the reference library encode some thousand texts with the real tokenizer file, as it is and set up in the other
// ways that we support: make_tokenizer_cases.mjs FOLDER
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const folder = process.argv[2];
const { Tokenizer } = createRequire(import.meta.url)(join(folder, 'tokenizers.node'));
const real = JSON.parse(readFileSync(join(folder, 'real_tokenizer.json'), 'utf8'));

const sentences = [
  'A dog runs along the beach at sunset, and the children are building a sandcastle.',
  'Großmutters 80. Geburtstag: Überraschungskuchen mit Äpfeln im Schrebergarten!',
  '¿Dónde están los niños? Un pequeño pingüino camina por la montaña nevada.',
  "L'été dernier, Zoé a mangé un œuf à la coque près du château, ça va ?",
  "Perché la città è così bella? C'è un caffè vicino all'università.",
  "'s Ochtends fietsen we met z'n tweeën over de dĳk langs het IJsselmeer.",
];
const words = sentences.flatMap((sentence) => sentence.split(' '));
const oddities = [
  ...['ΟΔΟΣ', 'İstanbul', 'aaaaaaa', '######', '2019', 'e\u0301', '\u{10ffff}', '\ufeff'],
  ...['🐕', '👨‍👩‍👧', '🇩🇪', '🫨', '海辺の犬', '在海滩上的狗', '해변의 개', '𠮷', 'كلب'],
  ...[' ', ' ', ' ', '   ', '\t', '\n', '\r\n', '\0', '\x01', '\x1b', '\x7f', '\u0085', '\u00a0', '▁'],
  ...['<eos>', '<pad>', '<unused1>', '<unused10>', '<table>', '<b', '>', '<0x41>', '<EOS>'],
];

let seed = 1;
const below = (limit) => (seed = (seed * 48271) % 2147483647) % limit;
const mixtures = (pieces, separator) =>
  Array.from({ length: 2000 }, () =>
    Array.from({ length: below(12) }, () => pieces[below(pieces.length)]).join(separator),
  );
const texts = [
  ...new Set([
    ...sentences,
    sentences.join(' ').repeat(10),
    ...mixtures(words, ' '),
    ...mixtures([...words, ...oddities, ...oddities], ''),
  ]),
];

const setups = [
  {},
  {
    normalizer: { type: 'Sequence', normalizers: [{ type: 'Lowercase' }, real.normalizer] },
    post_processor: {
      ...real.post_processor,
      single: [{ Sequence: { id: 'A', type_id: 0 } }, { SpecialToken: { id: '<eos>', type_id: 0 } }],
      special_tokens: { ...real.post_processor.special_tokens, '<eos>': { id: '<eos>', ids: [1], tokens: ['<eos>'] } },
    },
    truncation: { direction: 'Right', max_length: 64, strategy: 'LongestFirst', stride: 0 },
    padding: { strategy: { Fixed: 64 }, direction: 'Right', pad_id: 0, pad_type_id: 0, pad_token: '<pad>' },
  },
  {
    normalizer: null,
    pre_tokenizer: { type: 'Split', pattern: { String: ' ' }, behavior: 'MergedWithPrevious', invert: false },
  },
];

const cases = [];
for (const changes of setups) {
  const tokenizer = Tokenizer.fromString(JSON.stringify({ ...real, ...changes }));
  const encodings = await tokenizer.encodeBatch(texts, { addSpecialTokens: true });
  cases.push({ changes, ids: encodings.map((encoding) => encoding.getIds()) });
}
writeFileSync(join(folder, 'tokenizer_cases.json'), JSON.stringify({ texts, cases }));
