'use strict';
// Talking to engines: a child process whose standard output is read line by
// line, and the two protocols on top of it. The harness keeps the clocks
// itself; an engine is only told them.
const { spawn } = require('child_process');

// Waits for the first line that `match` accepts, handing every line read to
// `seen` first. Resolves with the line, or null when the time runs out or
// the engine has ended.
function waitLine(engine, match, timeoutMs) {
    return new Promise((resolve) => {
        let timer = null;
        const finish = (line) => {
            if (timer) clearTimeout(timer);
            engine.waiter = null;
            resolve(line);
        };
        engine.waiter = (line) => {
            if (line === null) return finish(null);
            if (engine.onLine) engine.onLine(line);
            if (match(line)) finish(line);
        };
        if (timeoutMs !== Infinity) timer = setTimeout(() => finish(null), Math.max(0, timeoutMs));
        while (engine.pending.length && engine.waiter) engine.waiter(engine.pending.shift());
        if (engine.waiter && engine.exited) finish(null);
    });
}

function send(engine, line) {
    if (engine.exited) return;
    engine.log.push(`> ${line}`);
    engine.proc.stdin.write(line + '\n');
}

function spawnEngine(spec, cwd) {
    const proc = spawn(spec.command, spec.args || [], { cwd, stdio: ['pipe', 'pipe', 'ignore'] });
    const engine = {
        spec,
        proc,
        pending: [],
        waiter: null,
        onLine: null,
        exited: false,
        log: [],
        features: {},
        options: new Set(),
    };
    let partial = '';
    proc.stdout.setEncoding('utf8');
    proc.stdout.on('data', (chunk) => {
        partial += chunk;
        let at;
        while ((at = partial.indexOf('\n')) >= 0) {
            const line = partial.slice(0, at).replace(/\r$/, '');
            partial = partial.slice(at + 1);
            if (engine.log.length < 20000) engine.log.push(`< ${line}`);
            if (engine.waiter) engine.waiter(line);
            else engine.pending.push(line);
        }
    });
    const ended = () => {
        if (engine.exited) return;
        engine.exited = true;
        if (engine.waiter) engine.waiter(null);
    };
    proc.on('exit', ended);
    proc.on('error', ended);
    proc.stdin.on('error', () => {});
    return engine;
}

function stopEngine(engine) {
    if (engine.exited) return;
    send(engine, 'quit');
    const timer = setTimeout(() => {
        if (!engine.exited) engine.proc.kill('SIGKILL');
    }, 1000);
    engine.proc.on('exit', () => clearTimeout(timer));
}

function killEngine(engine) {
    if (!engine.exited) engine.proc.kill('SIGKILL');
}

// feature a=1 b="two words" ...
function parseFeatures(line, into) {
    const re = /(\w+)=("([^"]*)"|\S+)/g;
    let m;
    while ((m = re.exec(line))) into[m[1]] = m[3] !== undefined ? m[3] : m[2];
}

// Protocol 2 engines answer with features ending in done=1; an engine that
// sends done=0 asks for more time; one that sends nothing is given two
// seconds, as xboard does.
async function startXboard(engine) {
    send(engine, 'xboard');
    send(engine, 'protover 2');
    let waitMs = 2000;
    for (;;) {
        const line = await waitLine(engine, (l) => /^feature\s/.test(l), waitMs);
        if (line === null) break;
        parseFeatures(line, engine.features);
        if (engine.features.done === '1') break;
        if (engine.features.done === '0') waitMs = 10000;
    }
    return !engine.exited;
}

async function startUci(engine) {
    send(engine, 'uci');
    for (;;) {
        const line = await waitLine(engine, (l) => /^(uciok|option\s)/.test(l), 10000);
        if (line === null) return false;
        if (line === 'uciok' || /^uciok\b/.test(line)) break;
        const m = /^option\s+name\s+(.*?)\s+type\s/.exec(line);
        if (m) engine.options.add(m[1]);
    }
    // The harness runs no pondering, and openings come from the match.
    if (engine.options.has('Ponder')) send(engine, 'setoption name Ponder value false');
    if (engine.options.has('OwnBook')) send(engine, 'setoption name OwnBook value false');
    for (const [name, value] of Object.entries(engine.spec.uciOptions || {}))
        send(engine, `setoption name ${name} value ${value}`);
    return syncUci(engine);
}

async function syncUci(engine) {
    send(engine, 'isready');
    return (await waitLine(engine, (l) => l.trim() === 'readyok', 30000)) !== null;
}

let pingCounter = 0;
async function syncXboard(engine) {
    if (engine.features.ping !== '1') return !engine.exited;
    const n = ++pingCounter;
    send(engine, `ping ${n}`);
    return (await waitLine(engine, (l) => l.trim() === `pong ${n}`, 30000)) !== null;
}

function startProtocol(engine) {
    return engine.spec.protocol === 'uci' ? startUci(engine) : startXboard(engine);
}

// The time control as CECP's level: base in MIN:SEC.
function levelCommand(tc) {
    const total = Math.round(tc.base);
    const sec = String(total % 60).padStart(2, '0');
    return `level ${tc.moves || 0} ${Math.floor(total / 60)}:${sec} ${tc.inc}`;
}

function xboardMove(engine, move) {
    send(engine, engine.features.usermove === '1' ? `usermove ${move}` : move);
}

// A new game from the start position with the opening's moves played.
async function newGameOn(engine, moves, tc) {
    engine.sent = 0;
    if (engine.spec.protocol === 'uci') {
        send(engine, 'ucinewgame');
        return syncUci(engine);
    }
    send(engine, 'new');
    send(engine, 'force');
    send(engine, 'easy');
    send(engine, 'post');
    if (tc.depth) {
        send(engine, 'level 0 60:00 0');
        send(engine, `sd ${tc.depth}`);
    } else {
        send(engine, levelCommand(tc));
    }
    for (const command of engine.spec.init || []) send(engine, command);
    for (const move of moves) xboardMove(engine, move);
    engine.sent = moves.length;
    return syncXboard(engine);
}

// Asks for a move in the game's position: `moves` is the whole game from
// the start, `clock` holds both sides' remaining milliseconds. Resolves
// with { move } or { resign: true } or { none: true } (no answer in time or
// the engine ended), and the last thinking report in `info`.
async function requestMove(engine, moves, clock, timeoutMs) {
    const info = {};
    engine.onLine = (line) => parseThinking(engine.spec.protocol, line, info);
    let line;
    if (engine.spec.protocol === 'uci') {
        send(engine, moves.length ? `position startpos moves ${moves.join(' ')}` : 'position startpos');
        send(engine, `go ${uciLimits(clock)}`);
        line = await waitLine(engine, (l) => /^bestmove\b/.test(l), timeoutMs);
        engine.onLine = null;
        if (line === null) return { none: true, info };
        const word = line.split(/\s+/)[1] || '';
        return { move: word, info };
    }
    // Lines left from earlier commands belong to no move.
    engine.pending.length = 0;
    for (; engine.sent < moves.length; engine.sent++) xboardMove(engine, moves[engine.sent]);
    if (!clock.depth) {
        send(engine, `time ${Math.max(1, Math.round(clock.own / 10))}`);
        send(engine, `otim ${Math.max(1, Math.round(clock.other / 10))}`);
    }
    send(engine, 'go');
    line = await waitLine(engine, (l) => /^(move\s|resign\b|Illegal move)/.test(l), timeoutMs);
    engine.onLine = null;
    if (line === null) return { none: true, info };
    if (/^Illegal move/i.test(line)) return { refused: line, info };
    if (/^resign/.test(line)) return { resign: true, info };
    send(engine, 'force');
    engine.sent = moves.length + 1;
    return { move: line.split(/\s+/)[1], info };
}

function uciLimits(clock) {
    if (clock.nodes) return `nodes ${clock.nodes}`;
    if (clock.depth) return `depth ${clock.depth}`;
    const own = clock.side === 'white' ? 'w' : 'b';
    const other = own === 'w' ? 'b' : 'w';
    let text = `${own}time ${Math.max(1, Math.round(clock.own))} ${other}time ${Math.max(1, Math.round(clock.other))}`;
    text += ` ${own}inc ${Math.round(clock.inc)} ${other}inc ${Math.round(clock.inc)}`;
    if (clock.movesToGo) text += ` movestogo ${clock.movesToGo}`;
    return text;
}

// Depth and score (centipawns, from the mover's side) of the latest report.
function parseThinking(protocol, line, info) {
    if (protocol === 'uci') {
        if (!/^info\s/.test(line)) return;
        const d = /\bdepth\s+(\d+)/.exec(line);
        const cp = /\bscore\s+cp\s+(-?\d+)/.exec(line);
        const mate = /\bscore\s+mate\s+(-?\d+)/.exec(line);
        if (!d || (!cp && !mate)) return;
        info.depth = +d[1];
        info.score = cp ? +cp[1] : mate[1] > 0 ? 100000 + +mate[1] : -100000 + +mate[1];
        return;
    }
    const m = /^\s*(\d+)\S?\s+(-?\d+)\s+(\d+)\s+(\d+)\b/.exec(line);
    if (!m) return;
    info.depth = +m[1];
    info.score = +m[2];
}

module.exports = {
    waitLine,
    spawnEngine,
    startProtocol,
    newGameOn,
    requestMove,
    stopEngine,
    killEngine,
    send,
    levelCommand,
    uciLimits,
};
