'use strict';
// The referee on the endings where a careless one goes wrong.
const test = require('node:test');
const assert = require('node:assert');
const referee = require('../../bench/match/referee');

const START = referee.START_FEN;

// Each case: a start, moves in coordinates (or SAN, as some engines send
// them), and the verdict after each of the last moves: `after[i]` is the
// expected reason once moves.length - after.length + i + 1 moves are in,
// null while the game must go on.
// Three different ways back to the same position, so that only that one
// position repeats.
const cycles = [
    ['e8d8', 'g1f3', 'd8e8', 'f3g1'],
    ['e8f8', 'g1h3', 'f8e8', 'h3g1'],
    ['e8d7', 'g1e2', 'd7e8', 'e2g1'],
];
const cases = [
    {
        name: "fool's mate",
        fen: START,
        moves: ['f2f3', 'e7e5', 'g2g4', 'd8h4'],
        after: [null, 'Black mates'],
        result: '0-1',
    },
    {
        name: 'a mate on the hundredth half-move wins',
        fen: '7k/8/6K1/8/8/8/8/R7 w - - 99 80',
        moves: ['a1a8'],
        after: ['White mates'],
        result: '1-0',
    },
    {
        name: 'the hundredth half-move without a mate draws',
        fen: '7k/8/6K1/8/8/8/8/R7 w - - 98 80',
        moves: ['a1b1', 'h8g8'],
        after: [null, 'Fifty-move rule'],
        result: '1/2-1/2',
    },
    {
        name: 'a pawn move resets the count',
        fen: '7k/8/6K1/8/8/8/P7/R7 w - - 99 80',
        moves: ['a2a3'],
        after: [null],
    },
    {
        name: 'stalemate',
        fen: '7k/8/6K1/8/8/8/8/5Q2 w - - 0 1',
        moves: ['f1f7'],
        after: ['Stalemate'],
        result: '1/2-1/2',
    },
    {
        name: 'king and bishop against king',
        fen: '4k3/8/8/8/8/8/4r3/3BK3 w - - 0 1',
        moves: ['e1e2'],
        after: ['Insufficient material'],
        result: '1/2-1/2',
    },
    {
        name: 'bishops of one colour',
        fen: '4k3/8/2b5/8/8/8/8/3BK3 w - - 0 1',
        moves: ['e1e2'],
        after: ['Insufficient material'],
    },
    {
        name: 'bishops of opposite colours play on',
        fen: '4k3/8/3b4/8/8/8/8/3BK3 w - - 0 1',
        moves: ['e1e2'],
        after: [null],
    },
    {
        // After e2e4 Black could take en passant: that position is not the
        // one the king and knight bring back, which lacks the capture, so
        // the third occurrence comes after three returns, not two.
        name: 'threefold with an en-passant capture on the first occurrence',
        fen: '4k3/8/8/8/3p4/8/4P3/4K1N1 w - - 0 1',
        moves: ['e2e4', ...cycles[0], ...cycles[1], ...cycles[2]],
        after: [null, null, null, null, null, null, null, 'Threefold repetition'],
        result: '1/2-1/2',
    },
    {
        // No pawn can take on e3: the double step's square makes no
        // difference and two returns make three occurrences.
        name: 'threefold where the en-passant square allows no capture',
        fen: '4k3/8/8/8/8/8/4P3/4K1N1 w - - 0 1',
        moves: ['e2e4', ...cycles[0], ...cycles[1]],
        after: [null, null, null, 'Threefold repetition'],
    },
    {
        // The capture exists only on paper: the d4 pawn is pinned to its
        // king by the rook, so the position after e2e4 repeats later.
        name: 'threefold where the en-passant capture would be illegal',
        fen: '8/8/8/8/k2p3R/8/4P3/4K1N1 w - - 0 1',
        moves: ['e2e4', 'a4a3', 'g1f3', 'a3a4', 'f3g1', 'a4a3', 'g1f3', 'a3a4', 'f3g1'],
        after: [null, null, null, 'Threefold repetition'],
    },
    {
        name: 'castling in SAN, as Phalanx sends it',
        fen: 'r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1',
        moves: ['O-O', 'e8c8'],
        after: [null, null],
    },
];

for (const c of cases) {
    test(c.name, () => {
        const game = referee.newGame(c.fen);
        const first = c.moves.length - c.after.length;
        let last = null;
        c.moves.forEach((move, i) => {
            assert.ok(referee.playMove(game, move), `${move} refused`);
            last = referee.verdict(game);
            if (i >= first) assert.strictEqual(last && last.reason, c.after[i - first], `after ${move} (${i + 1})`);
            else assert.strictEqual(last, null, `after ${move} (${i + 1})`);
        });
        if (c.result) assert.strictEqual(last.result, c.result);
    });
}

test('illegal moves are refused and leave the game as it was', () => {
    const game = referee.newGame('r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1');
    // Castling through the attacked f1, a pawn that is not there, a king's
    // leap, a square off the board, no move at all, castling again in SAN.
    for (const move of ['e1g1', 'e2e4', 'e1e3', 'a1a9', 'zz', 'O-O']) assert.strictEqual(referee.playMove(game, move), null, move);
    assert.strictEqual(game.plies, 0);
    assert.deepStrictEqual(referee.playMove(game, 'e1c1'), { san: 'O-O-O', uci: 'e1c1' });
});

test('a promotion names its piece', () => {
    const game = referee.newGame('8/4P3/8/8/8/k7/8/4K3 w - - 0 1');
    assert.strictEqual(referee.playMove(game, 'e7e8'), null);
    assert.deepStrictEqual(referee.playMove(game, 'e7e8n'), { san: 'e8=N', uci: 'e7e8n' });
});

test('a very long game is adjudicated a draw', () => {
    const game = referee.newGame(START, { maxPlies: 4 });
    for (const move of ['g1f3', 'g8f6', 'f3g1']) {
        referee.playMove(game, move);
        assert.strictEqual(referee.verdict(game), null);
    }
    referee.playMove(game, 'f6g8');
    assert.deepStrictEqual(referee.verdict(game), { result: '1/2-1/2', reason: 'Adjudicated a draw after 4 plies' });
});

test('the shipped openings are legal, eight plies deep, distinct, and leave the game going', () => {
    const fs = require('fs');
    const path = require('path');
    const file = path.join(__dirname, '..', '..', 'data', 'openings.txt');
    const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.trim() && !l.startsWith('#'));
    assert.ok(lines.length >= 500, `${lines.length} openings`);
    const positions = new Set();
    for (const line of lines) {
        const moves = line.trim().split(/\s+/);
        assert.strictEqual(moves.length, 8, line);
        const game = referee.newGame();
        for (const move of moves) assert.ok(referee.playMove(game, move), `${move} in ${line}`);
        assert.strictEqual(referee.verdict(game), null, line);
        positions.add(referee.repetitionKey(game.chess));
    }
    assert.strictEqual(positions.size, lines.length, 'two openings reach one position');
});
