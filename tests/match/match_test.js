'use strict';
// The harness playing real games: quornchess against itself at a fixed
// search depth (no clock, so a slow machine plays the same games), checked
// afterwards by readers that are not the harness's referee; and games
// against engines that break the rules, which must lose by the rule.
//
//   node tests/match/match_test.js PATH-OF-QUORNCHESS
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const referee = require('../../bench/match/referee');
const harness = require('../../bench/match/match');

const quornchess = path.resolve(process.argv[2] || 'quornchess');
const root = path.join(__dirname, '..', '..');
const script = path.join(root, 'bench', 'match', 'match.js');
const fake = path.join(__dirname, 'fake_engine.js');
const pgnExtract = fs.existsSync('/usr/games/pgn-extract') ? '/usr/games/pgn-extract' : 'pgn-extract';

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quorn-match-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
function temporaryDir() {
    return fs.mkdtempSync(path.join(scratch, 'run-'));
}

function splitGames(text) {
    return text.split(/\n(?=\[Event )/).filter((g) => g.trim());
}

function tag(game, name) {
    const m = new RegExp(`^\\[${name} "([^"]*)"\\]`, 'm').exec(game);
    return m ? m[1] : null;
}

// The final comment, before the result, ends with how the game ended.
function reasonOf(game) {
    const m = /\{(?:[^}]*, )?([^},]*)\}\s*(1-0|0-1|1\/2-1\/2)\s*$/.exec(game);
    return m ? m[1] : null;
}

test('two builds play a pair of legal, finished games from one opening', () => {
    const out = temporaryDir();
    const run = spawnSync(
        process.execPath,
        [script, 'sprt', '--engine', quornchess, '--base', quornchess, '--games', '2', '--concurrency', '2',
            '--tc', 'depth=3', '--out', out],
        { encoding: 'utf8' }
    );
    assert.strictEqual(run.status, 0, run.stderr + run.stdout);
    assert.match(run.stdout, /^games 2: W-D-L \d+-\d+-\d+ .* LLR -?\d+\.\d\d \[-2\.94, 2\.94\]$/m);
    const games = splitGames(fs.readFileSync(path.join(out, 'sprt.pgn'), 'utf8'));
    assert.strictEqual(games.length, 2);
    // Colours swap over the pair.
    assert.deepStrictEqual([tag(games[0], 'White'), tag(games[0], 'Black')], ['quornchess', 'base']);
    assert.deepStrictEqual([tag(games[1], 'White'), tag(games[1], 'Black')], ['base', 'quornchess']);

    // pgn-extract replays every move and keeps only games without errors.
    const check = spawnSync(pgnExtract, ['-r', path.join(out, 'sprt.pgn')], { encoding: 'utf8' });
    assert.match(check.stderr + check.stdout, /2 games matched out of 2/);

    const openings = [];
    for (const game of games) {
        const chess = new referee.Chess();
        chess.loadPgn(game);
        const history = chess.history({ verbose: true });
        assert.strictEqual(history.length, +tag(game, 'PlyCount'));
        openings.push(history.slice(0, 8).map((m) => m.lan).join(' '));
        assert.strictEqual(tag(game, 'Termination'), 'normal');
        const reason = reasonOf(game);
        const result = tag(game, 'Result');
        // The board itself must show the end that the game names.
        const ends = {
            'White mates': () => chess.isCheckmate() && chess.turn() === 'b' && result === '1-0',
            'Black mates': () => chess.isCheckmate() && chess.turn() === 'w' && result === '0-1',
            Stalemate: () => chess.isStalemate() && result === '1/2-1/2',
            'Threefold repetition': () => chess.isThreefoldRepetition() && result === '1/2-1/2',
            'Fifty-move rule': () => chess.isDrawByFiftyMoves() && result === '1/2-1/2',
            'Insufficient material': () => chess.isInsufficientMaterial() && result === '1/2-1/2',
            [`Adjudicated a draw after ${referee.DEFAULT_MAX_PLIES} plies`]: () =>
                history.length === referee.DEFAULT_MAX_PLIES && result === '1/2-1/2',
        };
        assert.ok(ends[reason], `unknown end: ${reason}`);
        assert.ok(ends[reason](), `the board does not show ${reason} (${result})`);
    }
    assert.strictEqual(openings[0], openings[1]);
});

// Against an engine that loses every game, the test decides as soon as
// the pairs' LLR passes a bound. With every pair won the LLR after n pairs
// is n log(s1 / s0) (see the sequential test's own tests), so at elo1 = 200
// (s1 = 0.7597) H1 comes at the first n above log 19: 7.04, so 8 pairs; with
// every pair lost, n log((1 - s1) / (1 - s0)) falls below -log 19 at 5.
test('the sequential test stops at its decision', () => {
    const cases = [
        { engine: quornchess, base: fake, games: 16, decision: /H1 accepted/ },
        { engine: fake, base: quornchess, games: 10, decision: /H0 accepted/ },
    ];
    for (const c of cases) {
        const out = temporaryDir();
        const run = spawnSync(
            process.execPath,
            [script, 'sprt', '--engine', c.engine, '--base', c.base, '--protocol', 'uci', '--tc', 'depth=1',
                '--elo0', '0', '--elo1', '200', '--concurrency', '2', '--games', '40', '--out', out],
            { encoding: 'utf8', env: { ...process.env, FAKE_ENGINE: 'illegal' } }
        );
        assert.strictEqual(run.status, 0, run.stderr + run.stdout);
        const lines = run.stdout.trim().split('\n');
        const last = lines.filter((l) => /^games \d+:/.test(l)).pop();
        assert.match(last, new RegExp(`^games ${c.games}:`), run.stdout);
        assert.match(run.stdout, c.decision);
    }
});

// A test stopped before its decision goes on from the pairs it had: two
// won pairs, then six more, decide as eight pairs in one run would; and the
// second run's openings follow the first's instead of repeating them.
test('a resumed sequential test counts the earlier pairs', () => {
    const run = (out, more) =>
        spawnSync(
            process.execPath,
            [script, 'sprt', '--engine', quornchess, '--base', fake, '--protocol', 'uci', '--tc', 'depth=1',
                '--elo0', '0', '--elo1', '200', '--concurrency', '2', '--out', out, ...more],
            { encoding: 'utf8', env: { ...process.env, FAKE_ENGINE: 'illegal' } }
        );
    const first = temporaryDir();
    const a = run(first, ['--games', '4']);
    assert.strictEqual(a.status, 0, a.stderr + a.stdout);
    assert.match(a.stdout, /no decision/);
    const second = temporaryDir();
    const b = run(second, ['--games', '40', '--resume', path.join(first, 'sprt.pgn')]);
    assert.strictEqual(b.status, 0, b.stderr + b.stdout);
    assert.match(b.stdout, /^resumed 4 games from /m);
    const last = b.stdout.trim().split('\n').filter((l) => /^games \d+:/.test(l)).pop();
    assert.match(last, /^games 16: W-D-L 16-0-0 /, b.stdout);
    assert.match(b.stdout, /H1 accepted/);
    assert.match(b.stdout, /^12 games in /m);
    // The other game in flight at the decision may have ended first: a
    // ninth pair's first game can stand in the PGN, alone.
    const games = splitGames(fs.readFileSync(path.join(second, 'sprt.pgn'), 'utf8'));
    const rounds = games.map((g) => tag(g, 'Round'));
    const whole = games.filter((g) => {
        const [n, k] = tag(g, 'Round').split('.');
        return rounds.includes(`${n}.${k === '1' ? 2 : 1}`);
    });
    assert.strictEqual(whole.length, 16, rounds.join(' '));
    const openingOf = (g) => {
        const chess = new referee.Chess();
        chess.loadPgn(g);
        return chess.history().slice(0, 8).join(' ');
    };
    assert.strictEqual(new Set(whole.map(openingOf)).size, 8);
});

test('a resumed run takes only the pairs of the same two programs, whole', () => {
    const game = (round, white, black, result) =>
        `[Event "e"]\n[Round "${round}"]\n[White "${white}"]\n[Black "${black}"]\n[Result "${result}"]\n\n` +
        `1. e4 e5 {White mates} ${result}\n\n`;
    const text =
        game('1.1', 'new', 'old', '1-0') + game('2.1', 'new', 'old', '0-1') + game('1.2', 'old', 'new', '1/2-1/2');
    const r = harness.resumeStats(text, 'new', 'old', 10);
    // Pair 1 scored 1.5 of 2; pair 2 lacks its second game.
    assert.deepStrictEqual(r.stats.pairs, [0, 0, 0, 1, 0]);
    assert.deepStrictEqual(r.stats.wdl, [0, 1, 1]);
    assert.strictEqual(r.lastPair, 2);
    assert.deepStrictEqual([...r.text.matchAll(/\[Round "([^"]*)"\]/g)].map((m) => m[1]), ['11.1', '12.1', '11.2']);
    assert.throws(() => harness.resumeStats(text, 'other', 'old'), /round 1\.1 is new against old, not other against old/);
    assert.throws(() => harness.resumeStats(game('3', 'new', 'old', '1-0'), 'new', 'old'), /without a pair's round/);
});

// A game of a rule-breaking White against quornchess; resolves with the
// harness's account of it.
async function gameAgainst(how, tcText) {
    const out = temporaryDir();
    const match = harness.newMatch({
        tc: harness.parseTimeControl(tcText),
        pgnFile: path.join(out, 'games.pgn'),
        faultFile: path.join(out, 'faults.log'),
    });
    const players = {
        white: { name: `fake-${how}`, command: process.execPath, args: [fake, how], protocol: 'uci' },
        black: harness.quornSpec(quornchess, 'quornchess', 'xboard'),
    };
    const opening = { moves: ['e2e4', 'e7e5'] };
    const result = await harness.playGame(match, players, opening, '1', out);
    const pgn = fs.readFileSync(match.pgnFile, 'utf8');
    return { result, pgn };
}

test('an engine that does not move loses on time', async () => {
    // One second and the margin: the harness waits no longer, however
    // slow the machine, and the clock is White's alone.
    const { result, pgn } = await gameAgainst('silent', '1+0');
    assert.deepStrictEqual([result.result, result.reason], ['0-1', 'fake-silent loses on time']);
    assert.strictEqual(tag(pgn, 'Termination'), 'time forfeit');
});

test('an illegal move loses', async () => {
    const { result, pgn } = await gameAgainst('illegal', 'depth=2');
    assert.deepStrictEqual([result.result, result.reason], ['0-1', 'fake-illegal plays an illegal move e2e5']);
    assert.strictEqual(tag(pgn, 'Termination'), 'rules infraction');
});

test('an engine that ends loses', async () => {
    const { result } = await gameAgainst('quit', 'depth=2');
    assert.deepStrictEqual([result.result, result.reason], ['0-1', 'fake-quit ended without a move']);
});

// With three moves in three seconds, each side's clock gains the base after
// every third move of the game, the opening's four moves each included:
// White's fifth move has two to go, the sixth one, and before the seventh
// the clock holds nearly six seconds (counting from the opening's end
// instead would give three, two, one). Moves are played at once, so only a
// machine taking a whole second a move could shift the figures.
test('a repeating control adds its time after its moves, counted from the game start', async () => {
    const out = temporaryDir();
    const log = path.join(out, 'white-go.txt');
    const match = harness.newMatch({
        tc: harness.parseTimeControl('3/3'),
        maxPlies: 16,
        pgnFile: path.join(out, 'games.pgn'),
        faultFile: path.join(out, 'faults.log'),
    });
    const players = {
        white: { name: 'first-white', command: process.execPath, args: [fake, 'first', log], protocol: 'uci' },
        black: { name: 'first-black', command: process.execPath, args: [fake, 'first'], protocol: 'uci' },
    };
    const opening = { moves: ['e2e4', 'e7e5', 'g1f3', 'b8c6', 'f1b5', 'a7a6', 'b5a4', 'g8f6'] };
    const result = await harness.playGame(match, players, opening, '1', out);
    assert.strictEqual(result.reason, 'Adjudicated a draw after 16 plies');
    const gos = fs.readFileSync(log, 'utf8').trim().split('\n');
    assert.strictEqual(gos.length, 4);
    const field = (line, name) => +new RegExp(`\\b${name} (\\d+)`).exec(line)[1];
    assert.deepStrictEqual(gos.map((l) => field(l, 'movestogo')), [2, 1, 3, 2]);
    assert.strictEqual(field(gos[0], 'wtime'), 3000);
    assert.ok(field(gos[1], 'wtime') > 2000 && field(gos[1], 'wtime') <= 3000, gos[1]);
    assert.ok(field(gos[2], 'wtime') > 5000 && field(gos[2], 'wtime') <= 6000, gos[2]);
    assert.ok(field(gos[3], 'wtime') > 4000 && field(gos[3], 'wtime') <= 6000, gos[3]);
});

test('time controls are read as written', () => {
    const cases = [
        ['4+0.04', { moves: 0, base: 4, inc: 0.04 }],
        ['40/20', { moves: 40, base: 20, inc: 0 }],
        ['60+1', { moves: 0, base: 60, inc: 1 }],
        ['nodes=5000', { nodes: 5000 }],
        ['depth=3', { depth: 3 }],
    ];
    for (const [text, expected] of cases) {
        const { text: _, ...tc } = harness.parseTimeControl(text);
        assert.deepStrictEqual(tc, expected, text);
    }
});
