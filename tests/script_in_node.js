// Runs the program's script text in node and compares trans() with pinyin-cli
// --per-character (the native routine) over every head, the range around them and the conversion examples.
// Usage: node script_in_node.js PINYIN_CLI
'use strict';
const { execFileSync } = require('child_process');
const vm = require('vm');

const cli = process.argv[2];
const script = new TextDecoder('gbk').decode(execFileSync(cli, ['--print-script'], { maxBuffer: 1 << 24 }));
const host = {};
vm.createContext(host);
vm.runInContext(script, host);

const examples = ['', 'abc 123', '中国', 'Chinese中文', '你好，世界！', '中\r\n国', '第3章。', '军队', '一丆一', '〇',
  '吖', '傱', '龥', '°·±È', 'É×êüǖ', 'ā', 'bàba', 'nǐ hǎo', 'zhōng guó ', 'Pokémon中国', '\u{20000}中',
  'āáǎàēéěèīíǐìōóǒòūúǔùǘǚǜ'];
let range = '';
for (let c = 0x4D00; c <= 0xA000; ++c) range += String.fromCharCode(c);
const inputs = examples.concat([range]);

let failures = 0;
for (const input of inputs) {
  const native = execFileSync(cli, ['--per-character'], { input: Buffer.from(input, 'utf8'), maxBuffer: 1 << 24 }).toString('utf8');
  const scripted = host.trans(input);
  if (scripted !== native) {
    failures++;
    let at = 0;
    while (scripted[at] === native[at]) at++;
    console.log(`FAIL ${JSON.stringify(input.slice(0, 20))}: differs at ${at}: ` +
      `script ${JSON.stringify(scripted.slice(at, at + 20))}, native ${JSON.stringify(native.slice(at, at + 20))}`);
  }
}
console.log(`${inputs.length - failures} of ${inputs.length} inputs agree`);
process.exit(failures ? 1 : 0);
