#!/usr/bin/env node
'use strict';
// A UCI engine that breaks the rules one way, for the harness's tests:
//   silent   never answers go
//   illegal  answers every go with a move that is not legal
//   quit     ends at the first go
// named as the first argument, or by FAKE_ENGINE for a harness that starts
// engines without arguments.
const how = process.argv[2] || process.env.FAKE_ENGINE;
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
        else if (line.startsWith('go')) {
            if (how === 'illegal') process.stdout.write('bestmove e2e5\n');
            if (how === 'quit') process.exit(0);
        }
    }
});
