#!/usr/bin/env node
'use strict';
// The match harness: plays engines against each other from a fixed set of
// openings, each opening once with each colour, referees every move with
// chess.js, keeps the clocks, writes every game to a PGN file and, in sprt
// mode, stops as soon as the sequential test decides.
//
//   match.js sprt --engine NEW --base OLD [options]      NEW against OLD
//   match.js gauntlet --engine NEW --opponents a,b,...   NEW against others
//
// Options (defaults in brackets):
//   --tc 4+0.04          base seconds + increment; 40/20 for 40 moves in
//                        20 s (repeating); nodes=N or depth=N for a fixed
//                        search (nodes: UCI only)
//   --concurrency N      games at once [number of cores]
//   --elo0 0 --elo1 10 --alpha 0.05 --beta 0.05   the test's hypotheses
//   --model pentanomial  or trinomial: what the test counts
//   --games N            stop after N games at most (sprt: no limit; a
//                        gauntlet plays N games against each opponent [20])
//   --openings FILE      [data/openings.txt]; --seed N picks where to start
//   --out DIR            where MODE.pgn, MODE.log and MODE-faults.log go
//                        [build/match]; --pgn FILE, --log FILE name them
//   --protocol xboard    or uci: how to talk to the quornchess programs
//   --margin 100         milliseconds past the clock before a loss on time
//   --max-plies 400      a longer game is adjudicated a draw
//   --resume A.pgn,...   sprt: count the pairs of earlier runs of the same
//                        two programs first, and go on with the openings
//                        after theirs; the new PGN holds their games too
const fs = require('fs');
const os = require('os');
const path = require('path');
const { performance } = require('perf_hooks');

const sprt = require('./sprt');
const referee = require('./referee');
const eng = require('./engine');

const ROOT = path.join(__dirname, '..', '..');

// The Debian engines a gauntlet can name.
const OPPONENTS = {
    fairymax: { command: '/usr/games/fairymax', protocol: 'xboard' },
    phalanx: { command: '/usr/games/phalanx', protocol: 'xboard' },
    sjeng: { command: '/usr/games/sjeng', protocol: 'xboard' },
    hoichess: { command: '/usr/games/hoichess', protocol: 'xboard' },
    toga2: { command: '/usr/games/toga2', protocol: 'uci' },
    stockfish: { command: '/usr/games/stockfish', protocol: 'uci', uciOptions: { Threads: 1 } },
};

function parseArgs(argv) {
    const opts = { mode: argv[0] };
    for (let i = 1; i < argv.length; i++) {
        const m = /^--([\w-]+)(?:=(.*))?$/.exec(argv[i]);
        if (!m) fail(`unknown argument: ${argv[i]}`);
        opts[m[1]] = m[2] !== undefined ? m[2] : argv[++i];
        if (opts[m[1]] === undefined) fail(`--${m[1]} needs a value`);
    }
    return opts;
}

function fail(message) {
    console.error(`match: ${message}`);
    process.exit(2);
}

function parseTimeControl(text) {
    let m;
    if ((m = /^nodes=(\d+)$/.exec(text))) return { nodes: +m[1], text };
    if ((m = /^depth=(\d+)$/.exec(text))) return { depth: +m[1], text };
    if ((m = /^(?:(\d+)\/)?(\d+(?:\.\d+)?)(?:\+(\d+(?:\.\d+)?))?$/.exec(text))) {
        const tc = { moves: m[1] ? +m[1] : 0, base: +m[2], inc: m[3] ? +m[3] : 0, text };
        if (tc.base !== Math.round(tc.base)) fail('the base time is whole seconds (CECP gives no fractions)');
        return tc;
    }
    fail(`cannot read the time control ${text}`);
}

// One opening a line: coordinate moves from the start position; # comments.
// Legality is checked when an opening is played: replaying hundreds of
// openings through chess.js here would hold up every start.
function readOpenings(file) {
    const lines = fs.readFileSync(file, 'utf8').split('\n');
    const openings = [];
    for (const raw of lines) {
        const line = raw.replace(/#.*/, '').trim();
        if (!line) continue;
        const moves = line.split(/\s+/);
        if (!moves.every((m) => /^[a-h][1-8][a-h][1-8][qrbn]?$/.test(m))) fail(`${file}: not an opening: ${line}`);
        openings.push({ moves });
    }
    if (!openings.length) fail(`${file} holds no openings`);
    return openings;
}

function pgnDate(d) {
    return `${d.getFullYear()}.${String(d.getMonth() + 1).padStart(2, '0')}.${String(d.getDate()).padStart(2, '0')}`;
}

function pgnTag(name, value) {
    return `[${name} "${String(value).replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"]\n`;
}

function moveComment(info, ms) {
    const seconds = (ms / 1000).toFixed(2);
    if (info.score === undefined) return `${seconds}s`;
    const s = info.score;
    let score;
    if (s >= 90000) score = `+M${s - 100000}`;
    else if (s <= -90000) score = `-M${-100000 - s}`;
    else score = (s >= 0 ? '+' : '') + (s / 100).toFixed(2);
    return `${score}/${info.depth} ${seconds}s`;
}

function formatPgn(g) {
    let text = '';
    text += pgnTag('Event', g.event);
    text += pgnTag('Site', os.hostname());
    text += pgnTag('Date', pgnDate(g.date));
    text += pgnTag('Round', g.round);
    text += pgnTag('White', g.white);
    text += pgnTag('Black', g.black);
    text += pgnTag('Result', g.result);
    text += pgnTag('TimeControl', g.tc);
    text += pgnTag('Termination', g.termination);
    text += pgnTag('PlyCount', g.san.length);
    text += '\n';
    // One comment a move at most (some readers take no second): the book's
    // end, the engine's report, and after the last move how the game ended.
    const tokens = [];
    g.san.forEach((san, i) => {
        if (i % 2 === 0) tokens.push(`${i / 2 + 1}.`);
        tokens.push(san);
        const notes = [];
        if (i === g.bookPlies - 1) notes.push('book');
        if (g.comments[i]) notes.push(g.comments[i]);
        if (i === g.san.length - 1) notes.push(g.reason);
        if (notes.length) tokens.push(`{${notes.join(', ')}}`);
    });
    if (!g.san.length) tokens.push(`{${g.reason}}`);
    tokens.push(g.result);
    let line = '';
    for (const t of tokens) {
        if (line.length + t.length + 1 > 79) {
            text += line + '\n';
            line = t;
        } else line = line ? `${line} ${t}` : t;
    }
    return text + line + '\n\n';
}

// One game. `players` are engine descriptions for white and black; the
// result comes from White's side. Every engine started is recorded in
// `live` so that a decided match can end games in flight.
async function playGame(match, players, opening, round, workDir) {
    const tc = match.tc;
    const game = referee.newGame(referee.START_FEN, { maxPlies: match.maxPlies });
    const moves = [];
    const san = [];
    const comments = [];
    for (const mv of opening.moves) {
        const played = referee.playMove(game, mv);
        if (!played) fail(`the opening ${opening.moves.join(' ')} holds an illegal move ${mv}`);
        san.push(played.san);
        moves.push(played.uci);
    }
    if (referee.verdict(game)) fail(`the opening ${opening.moves.join(' ')} ends the game`);
    const sides = ['white', 'black'];
    const engines = {};
    let end = null;
    for (const side of sides) {
        const e = eng.spawnEngine(players[side], workDir);
        match.live.add(e);
        engines[side] = e;
    }
    const other = (side) => (side === 'white' ? 'black' : 'white');
    const lose = (side, reason) => ({ result: side === 'white' ? '0-1' : '1-0', reason });
    for (const side of sides) {
        if (!(await eng.startProtocol(engines[side])) || !(await eng.newGameOn(engines[side], moves, tc))) {
            end = { ...lose(side, `${players[side].name} did not start`), broken: players[side].name };
            break;
        }
    }
    const clock = { white: (tc.base || 0) * 1000, black: (tc.base || 0) * 1000 };
    // Moves count towards a control from the game's first move, as the
    // engines count them, the opening's included.
    const made = { white: Math.ceil(opening.moves.length / 2), black: Math.floor(opening.moves.length / 2) };
    let termination = 'normal';
    while (!end && !match.stopped) {
        const side = referee.sideToMove(game);
        const e = engines[side];
        const limits = {
            side,
            own: clock[side],
            other: clock[other(side)],
            inc: (tc.inc || 0) * 1000,
            nodes: tc.nodes,
            depth: tc.depth,
            movesToGo: tc.moves ? tc.moves - (made[side] % tc.moves) : 0,
        };
        const fixed = tc.nodes || tc.depth;
        const timeout = fixed ? match.moveTimeout : clock[side] + match.margin;
        const start = performance.now();
        const reply = await eng.requestMove(e, moves, limits, timeout);
        const spent = performance.now() - start;
        if (match.stopped) break;
        const name = players[side].name;
        if (reply.none) {
            if (e.exited) end = lose(side, `${name} ended without a move`);
            else {
                end = lose(side, `${name} loses on time`);
                termination = 'time forfeit';
            }
            break;
        }
        if (reply.resign) {
            end = lose(side, `${name} resigns`);
            break;
        }
        if (reply.refused) {
            end = lose(side, `${name} refused a legal move: ${reply.refused}`);
            termination = 'rules infraction';
            break;
        }
        if (!fixed) {
            clock[side] -= spent;
            if (clock[side] < -match.margin) {
                end = lose(side, `${name} loses on time`);
                termination = 'time forfeit';
                break;
            }
            clock[side] += limits.inc;
            made[side]++;
            if (tc.moves && made[side] % tc.moves === 0) clock[side] += tc.base * 1000;
        }
        const played = referee.playMove(game, reply.move);
        if (!played) {
            end = lose(side, `${name} plays an illegal move ${reply.move}`);
            termination = 'rules infraction';
            break;
        }
        comments[san.length] = moveComment(reply.info, spent);
        san.push(played.san);
        moves.push(played.uci);
        end = referee.verdict(game);
        if (end && /^Adjudicated/.test(end.reason)) termination = 'adjudication';
    }
    for (const side of sides) {
        const e = engines[side];
        if (end && !e.exited && e.spec.protocol !== 'uci') eng.send(e, `result ${end.result} {${end.reason}}`);
        if (match.stopped) eng.killEngine(e);
        else eng.stopEngine(e);
        match.live.delete(e);
    }
    if (match.stopped) return null;
    const record = {
        event: match.event,
        date: new Date(),
        round,
        white: players.white.name,
        black: players.black.name,
        result: end.result,
        reason: end.reason,
        termination,
        tc: tc.text,
        san,
        comments,
        bookPlies: opening.moves.length,
    };
    fs.appendFileSync(match.pgnFile, formatPgn(record));
    // What the engines said in a game lost by a fault, for whoever looks.
    if (termination !== 'normal' && termination !== 'adjudication') {
        let text = `== round ${round}: ${end.reason}\n`;
        for (const side of sides) text += `-- ${players[side].name} (${side})\n${engines[side].log.slice(-300).join('\n')}\n`;
        fs.appendFileSync(match.faultFile, text);
    }
    if (end.broken) match.broken = end.broken;
    return { result: end.result, reason: end.reason, plies: san.length };
}

// A match's settings with the harness's defaults for those not given.
function newMatch(fields) {
    return {
        tc: parseTimeControl('4+0.04'),
        margin: 100,
        maxPlies: referee.DEFAULT_MAX_PLIES,
        moveTimeout: 60000,
        event: 'Quorn Chess match',
        ...fields,
        live: new Set(),
        stopped: false,
        broken: null,
    };
}

function scoreFor(result, asWhite) {
    const white = result === '1-0' ? 1 : result === '0-1' ? 0 : 0.5;
    return asWhite ? white : 1 - white;
}

function newStats() {
    return { wdl: [0, 0, 0], pairs: [0, 0, 0, 0, 0], games: 0, forfeits: 0, illegal: 0 };
}

function addPair(stats, a, b) {
    for (const g of [a, b]) {
        stats.wdl[g.score * 2]++;
        stats.games++;
        if (/on time/.test(g.reason)) stats.forfeits++;
        if (/illegal|refused|ended without/.test(g.reason)) stats.illegal++;
    }
    stats.pairs[(a.score + b.score) * 2]++;
}

// The game pairs of an earlier sprt run's PGN, so that a test stopped
// before its decision (the end of a working session, a reboot) goes on from
// where it stood. A pair is its two rounds "N.1" and "N.2", the engine White
// in the first; a pair cut short by the stop counts for nothing, but its
// opening is not played again. Adds the pairs to `stats`; returns them, the
// highest pair number and the text with its rounds moved on by `offset`.
function resumeStats(text, engineName, baseName, offset = 0, stats = newStats()) {
    const halves = new Map();
    let lastPair = 0;
    const games = text.split(/\n(?=\[Event )/).filter((g) => g.trim());
    const renumbered = [];
    for (const game of games) {
        const tag = (name) => (new RegExp(`^\\[${name} "([^"]*)"\\]`, 'm').exec(game) || [])[1];
        const round = /^(\d+)\.([12])$/.exec(tag('Round') || '');
        if (!round) throw new Error(`a game without a pair's round: ${(tag('Round') || game.slice(0, 40)).trim()}`);
        const pair = +round[1];
        const first = round[2] === '1';
        const [white, black] = first ? [engineName, baseName] : [baseName, engineName];
        if (tag('White') !== white || tag('Black') !== black)
            throw new Error(`round ${round[0]} is ${tag('White')} against ${tag('Black')}, not ${white} against ${black}`);
        const result = tag('Result');
        if (!['1-0', '0-1', '1/2-1/2'].includes(result)) throw new Error(`round ${round[0]} has no result`);
        // The last comment says how the game ended.
        const reason = (/\{(?:[^}]*, )?([^},]*)\}\s*\S+\s*$/.exec(game) || [])[1] || '';
        const half = halves.get(pair) || [];
        half[first ? 0 : 1] = { score: scoreFor(result, first), reason };
        halves.set(pair, half);
        lastPair = Math.max(lastPair, pair);
        renumbered.push(game.replace(/^\[Round "(\d+)\.([12])"\]/m, (_, n, k) => `[Round "${+n + offset}.${k}"]`));
    }
    for (const [a, b] of halves.values()) if (a && b) addPair(stats, a, b);
    const out = renumbered.map((g) => g.replace(/\s*$/, '\n\n')).join('');
    return { stats, lastPair, text: out };
}

function fmt(x, digits) {
    return Number.isFinite(x) ? x.toFixed(digits) : x > 0 ? 'inf' : '-inf';
}

function statsLine(stats) {
    const [l, d, w] = stats.wdl;
    const e = sprt.estimate(sprt.PENTANOMIAL_SCORES, stats.pairs);
    return (
        `games ${stats.games}: W-D-L ${w}-${d}-${l} (${fmt(100 * e.score, 1)} %)  ` +
        `Elo ${fmt(e.elo, 1)} ± ${fmt(e.eloError, 1)}  pairs ${stats.pairs.join('-')}`
    );
}

function llrOf(match, stats) {
    return match.model === 'trinomial'
        ? sprt.llrTrinomial(stats.wdl, match.elo0, match.elo1)
        : sprt.llrPentanomial(stats.pairs, match.elo0, match.elo1);
}

function say(match, text) {
    console.log(text);
    fs.appendFileSync(match.logFile, text + '\n');
}

function enginePath(p) {
    if (!p) fail('name the engine with --engine (and --base for sprt)');
    const full = path.resolve(p);
    if (!fs.existsSync(full)) fail(`no engine at ${full}`);
    return full;
}

function quornSpec(file, name, protocol) {
    // Its own book would choose the next moves after the opening for both
    // programs alike and hide the difference under test.
    const spec = { command: file, name, protocol };
    if (protocol === 'uci') spec.uciOptions = {};
    else spec.init = ['book off'];
    return spec;
}

function mulberry(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

async function main() {
    const opts = parseArgs(process.argv.slice(2));
    if (opts.mode !== 'sprt' && opts.mode !== 'gauntlet') fail('usage: match.js sprt|gauntlet --engine PATH [options]');
    const outDir = path.resolve(opts.out || path.join(ROOT, 'build', 'match'));
    fs.mkdirSync(outDir, { recursive: true });
    const match = newMatch({
        mode: opts.mode,
        tc: parseTimeControl(opts.tc || '4+0.04'),
        concurrency: Math.max(1, +(opts.concurrency || os.cpus().length)),
        elo0: +(opts.elo0 ?? 0),
        elo1: +(opts.elo1 ?? 10),
        alpha: +(opts.alpha ?? 0.05),
        beta: +(opts.beta ?? 0.05),
        model: opts.model || 'pentanomial',
        margin: +(opts.margin ?? 100),
        maxPlies: +(opts['max-plies'] ?? referee.DEFAULT_MAX_PLIES),
        moveTimeout: +(opts['move-timeout'] ?? 60000),
        pgnFile: path.resolve(opts.pgn || path.join(outDir, `${opts.mode}.pgn`)),
        logFile: path.resolve(opts.log || path.join(outDir, `${opts.mode}.log`)),
        faultFile: path.resolve(opts.faults || path.join(outDir, `${opts.mode}-faults.log`)),
        event: opts.event || `Quorn Chess ${opts.mode}`,
    });
    if (!(match.elo1 > match.elo0)) fail('elo1 must lie above elo0');
    if (!(match.alpha > 0 && match.alpha < 1 && match.beta > 0 && match.beta < 1)) fail('alpha and beta lie in (0, 1)');
    if (match.model !== 'pentanomial' && match.model !== 'trinomial') fail('--model is pentanomial or trinomial');
    const protocol = opts.protocol || 'xboard';
    if (match.tc.nodes && protocol !== 'uci') fail('a node limit needs --protocol uci');
    const openings = readOpenings(path.resolve(opts.openings || path.join(ROOT, 'data', 'openings.txt')));
    const first = Math.floor(mulberry(+(opts.seed ?? 1))() * openings.length);
    fs.mkdirSync(path.dirname(match.pgnFile), { recursive: true });
    fs.mkdirSync(path.dirname(match.logFile), { recursive: true });
    // Read before the new PGN is begun: it may be the same file.
    const resumed = (opts.resume || '')
        .split(',')
        .filter((f) => f)
        .map((f) => {
            if (!fs.existsSync(f)) fail(`no PGN to resume at ${path.resolve(f)}`);
            return { file: f, text: fs.readFileSync(f, 'utf8') };
        });
    if (resumed.length && opts.mode !== 'sprt') fail('--resume goes on with an sprt run');
    fs.writeFileSync(match.pgnFile, '');
    fs.writeFileSync(match.logFile, '');
    fs.writeFileSync(match.faultFile, '');

    const engine = quornSpec(enginePath(opts.engine), opts.name || 'quornchess', protocol);
    let groups;
    let pairsBefore = 0;
    let resumedGames = 0;
    if (opts.mode === 'sprt') {
        const base = quornSpec(enginePath(opts.base), opts['base-name'] || 'base', protocol);
        if (base.name === engine.name) base.name += '-base';
        groups = [{ name: base.name, spec: base, stats: newStats(), pairsLeft: opts.games ? Math.ceil(+opts.games / 2) : Infinity }];
        for (const r of resumed) {
            let earlier;
            try {
                earlier = resumeStats(r.text, engine.name, base.name, pairsBefore, groups[0].stats);
            } catch (e) {
                fail(`${r.file}: ${e.message}`);
            }
            pairsBefore += earlier.lastPair;
            fs.appendFileSync(match.pgnFile, earlier.text);
        }
        resumedGames = groups[0].stats.games;
    } else {
        const names = (opts.opponents || 'fairymax,phalanx,sjeng,hoichess,toga2').split(',');
        const perOpponent = +(opts.games || 20);
        groups = names.map((n) => {
            if (!OPPONENTS[n]) fail(`unknown opponent ${n} (${Object.keys(OPPONENTS).join(', ')})`);
            if (!fs.existsSync(OPPONENTS[n].command)) fail(`${OPPONENTS[n].command} is not installed`);
            return { name: n, spec: { ...OPPONENTS[n], name: n }, stats: newStats(), pairsLeft: Math.ceil(perOpponent / 2) };
        });
    }
    const b = sprt.bounds(match.alpha, match.beta);
    say(
        match,
        `${opts.mode}: ${engine.name} (${engine.command}) against ${groups.map((g) => g.name).join(', ')}; ` +
            `tc ${match.tc.text}, ${match.concurrency} at once, ${openings.length} openings` +
            (opts.mode === 'sprt'
                ? `; ${match.model} SPRT elo0 ${match.elo0} elo1 ${match.elo1} alpha ${match.alpha} beta ${match.beta}`
                : '')
    );

    // Pairs are handed out in turn over the groups, each taking the next
    // opening, so a gauntlet's opponents progress together.
    let pairNumber = pairsBefore;
    let turn = 0;
    const nextJob = () => {
        for (let tries = 0; tries < groups.length; tries++) {
            const g = groups[turn++ % groups.length];
            if (g.pairsLeft > 0) {
                g.pairsLeft--;
                const n = pairNumber++;
                return { group: g, opening: openings[(first + n) % openings.length], pair: n + 1 };
            }
        }
        return null;
    };
    let decision = null;
    const started = performance.now();
    const onPair = (g) => {
        const line = statsLine(g.stats);
        if (opts.mode === 'sprt') {
            const value = llrOf(match, g.stats);
            say(match, `${line}  LLR ${value.toFixed(2)} [${b.lower.toFixed(2)}, ${b.upper.toFixed(2)}]`);
            if (value >= b.upper) decision = `H1 accepted: ${engine.name} is stronger by elo1 ${match.elo1} rather than elo0 ${match.elo0}`;
            else if (value <= b.lower) decision = `H0 accepted: ${engine.name} gains no more than elo0 ${match.elo0}`;
            if (decision) stopAll();
        } else say(match, `${g.name.padEnd(9)} ${line}`);
    };
    const stopAll = () => {
        match.stopped = true;
        for (const e of match.live) eng.killEngine(e);
    };
    if (resumedGames) {
        say(match, `resumed ${resumedGames} games from ${resumed.map((r) => r.file).join(', ')}`);
        onPair(groups[0]);
    }
    const worker = async (index) => {
        const workDir = path.join(outDir, 'run', `${opts.mode}-${index}`);
        fs.mkdirSync(workDir, { recursive: true });
        for (let job = nextJob(); job && !match.stopped; job = nextJob()) {
            const g = job.group;
            const a = await playGame(match, { white: engine, black: g.spec }, job.opening, `${job.pair}.1`, workDir);
            if (!a) return;
            const c = await playGame(match, { white: g.spec, black: engine }, job.opening, `${job.pair}.2`, workDir);
            if (!c) return;
            addPair(g.stats, { score: scoreFor(a.result, true), reason: a.reason }, { score: scoreFor(c.result, false), reason: c.reason });
            onPair(g);
            if (match.broken) {
                say(match, `match: ${match.broken} did not start; stopping`);
                stopAll();
            }
        }
    };
    process.on('SIGINT', () => {
        stopAll();
        decision = decision || 'stopped by the user';
    });
    await Promise.all(Array.from({ length: match.concurrency }, (_, i) => worker(i + 1)));
    const hours = (performance.now() - started) / 3600000;
    const total = groups.reduce((s, g) => s + g.stats.games, 0) - resumedGames;
    say(match, '');
    for (const g of groups) {
        say(match, `${engine.name} vs ${g.name.padEnd(9)} ${statsLine(g.stats)}  losses on time ${g.stats.forfeits}, illegal or crashed ${g.stats.illegal}`);
    }
    if (opts.mode === 'sprt') {
        const value = llrOf(match, groups[0].stats);
        say(match, `LLR ${value.toFixed(2)} [${b.lower.toFixed(2)}, ${b.upper.toFixed(2)}]: ${decision || 'no decision'}`);
    }
    say(match, `${total} games in ${(hours * 60).toFixed(1)} min (${hours > 0 ? Math.round(total / hours) : 0} games an hour); PGN in ${match.pgnFile}`);
    process.exit(match.broken ? 1 : 0);
}

if (require.main === module) main();

module.exports = { parseTimeControl, readOpenings, newMatch, playGame, formatPgn, scoreFor, quornSpec, resumeStats };
