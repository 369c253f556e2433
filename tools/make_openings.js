#!/usr/bin/env node
'use strict';
// Writes data/openings.txt, the match harness's openings: the first eight
// plies of the master games of data/book.pgn, each position reached in at
// least two games (so no one-off blunder), one line a position, kept only
// when Debian's Stockfish scores it within 0.50 pawns at depth 12 (a
// black-box judge of balance), in a fixed shuffled order so that
// consecutive pairs differ.
//
//   node tools/make_openings.js [data/book.pgn] [data/openings.txt]
const fs = require('fs');
const path = require('path');
const referee = require('../bench/match/referee');
const eng = require('../bench/match/engine');

const PLIES = 8;
const MIN_GAMES = 2;
const DEPTH = 12;
const LIMIT_CP = 50;

function firstMoves(movetext) {
    const text = movetext
        .replace(/\{[^}]*\}/g, ' ')
        .replace(/;[^\n]*/g, ' ')
        .replace(/\$\d+/g, ' ');
    // Variations nest: remove innermost first.
    let flat = text;
    for (let prev = null; prev !== flat; ) {
        prev = flat;
        flat = flat.replace(/\([^()]*\)/g, ' ');
    }
    return flat
        .split(/\s+/)
        .map((t) => t.replace(/^\d+\.+/, ''))
        .filter((t) => t && !/^(1-0|0-1|1\/2-1\/2|\*)$/.test(t))
        .slice(0, PLIES);
}

async function score(engine, moves) {
    eng.send(engine, `position startpos moves ${moves.join(' ')}`);
    let cp = null;
    engine.onLine = (line) => {
        const m = /\bscore cp (-?\d+)/.exec(line);
        if (m) cp = +m[1];
        if (/\bscore mate/.test(line)) cp = 100000;
    };
    eng.send(engine, `go depth ${DEPTH}`);
    await eng.waitLine(engine, (l) => /^bestmove/.test(l), 60000);
    engine.onLine = null;
    // The score is the mover's: after eight plies White moves.
    return cp;
}

async function main() {
    const root = path.join(__dirname, '..');
    const input = process.argv[2] || path.join(root, 'data', 'book.pgn');
    const output = process.argv[3] || path.join(root, 'data', 'openings.txt');
    const games = fs.readFileSync(input, 'latin1').split(/^\[Event /m).slice(1);
    const count = new Map();
    for (const g of games) {
        const body = g.split(/\n\s*\n/).slice(1).join(' ');
        const sans = firstMoves(body);
        if (sans.length < PLIES) continue;
        const chess = new referee.Chess();
        const uci = [];
        let ok = true;
        for (const s of sans) {
            try {
                const m = chess.move(s);
                uci.push(m.from + m.to + (m.promotion || ''));
            } catch (e) {
                ok = false;
                break;
            }
        }
        if (!ok || chess.isGameOver()) continue;
        // Move orders that transpose count as one opening, under the first
        // order met in sorted order below.
        const position = chess.fen().split(' ').slice(0, 4).join(' ');
        const entry = count.get(position) || { games: 0, lines: new Set() };
        entry.games++;
        entry.lines.add(uci.join(' '));
        count.set(position, entry);
    }
    const candidates = [...count.values()]
        .filter((e) => e.games >= MIN_GAMES)
        .map((e) => [...e.lines].sort()[0])
        .sort();
    const engine = eng.spawnEngine({ command: '/usr/games/stockfish', protocol: 'uci', uciOptions: { Threads: 1 } }, root);
    if (!(await eng.startProtocol(engine))) throw new Error('stockfish did not start');
    const kept = [];
    for (const line of candidates) {
        const cp = await score(engine, line.split(' '));
        if (cp !== null && Math.abs(cp) <= LIMIT_CP) kept.push(line);
    }
    eng.stopEngine(engine);
    // A fixed shuffle (a linear congruential generator) keeps the file
    // reproducible.
    let seed = 12345;
    for (let i = kept.length - 1; i > 0; i--) {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        const j = seed % (i + 1);
        [kept[i], kept[j]] = [kept[j], kept[i]];
    }
    const header =
        `# Openings of the match harness: ${kept.length} lines of ${PLIES} plies from the master games of\n` +
        `# data/book.pgn, one a position, each position reached in at least ${MIN_GAMES} games and scored\n` +
        `# within ${LIMIT_CP} centipawns by Stockfish at depth ${DEPTH}. Made by tools/make_openings.js.\n`;
    fs.writeFileSync(output, header + kept.join('\n') + '\n');
    console.log(`${kept.length} of ${candidates.length} openings written to ${output}`);
}

main();
