#!/usr/bin/env node
'use strict';
// A UCI engine that breaks the rules one way, for the harness's tests:
//   silent   never answers go
//   illegal  answers every go with a move that is not legal
//   quit     ends at the first go
//   first    plays the first legal move at once, and writes each go line it
//            receives to the file named as the second argument
// named as the first argument, or by FAKE_ENGINE for a harness that starts
// engines without arguments.
const fs = require('fs');
const how = process.argv[2] || process.env.FAKE_ENGINE;
const goLog = process.argv[3];
let position = [];
let buffer = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => {
    buffer += chunk;
    let at;
    while ((at = buffer.indexOf('\n')) >= 0) {
        const line = buffer.slice(0, at).trim();
        buffer = buffer.slice(at + 1);
        if (line === 'uci') process.stdout.write(`id name fake-${how}\nuciok\n`);
        else if (line === 'isready') process.stdout.write('readyok\n');
        else if (line === 'quit') process.exit(0);
        else if (line.startsWith('position startpos')) position = line.split(/\s+/).slice(3);
        else if (line.startsWith('go')) {
            if (how === 'first') {
                const { Chess } = require('../../bench/match/referee');
                const chess = new Chess();
                for (const m of position) chess.move({ from: m.slice(0, 2), to: m.slice(2, 4), promotion: m[4] });
                const m = chess.moves({ verbose: true })[0];
                if (goLog) fs.appendFileSync(goLog, line + '\n');
                process.stdout.write(`bestmove ${m.from}${m.to}${m.promotion || ''}\n`);
            }
            if (how === 'illegal') process.stdout.write('bestmove e2e5\n');
            if (how === 'quit') process.exit(0);
        }
    }
});
