'use strict';
// The referee: every move of every game passes through chess.js, a move
// generator that owes nothing to the engines under test, and the game's end
// is judged from its position and history alone, never from what an engine
// claims.
const path = require('path');

// chess.js is installed by `make match-deps` beside the build, not in the
// source tree; QUORN_NPM names another installation.
function loadChess() {
    const dir = process.env.QUORN_NPM || path.join(__dirname, '..', '..', 'build', 'npm');
    try {
        return require(path.join(dir, 'node_modules', 'chess.js')).Chess;
    } catch (e) {
        console.error(`match: chess.js is missing in ${dir}: run make match-deps`);
        process.exit(2);
    }
}
const Chess = loadChess();

const START_FEN = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

// A game far longer than any decided game needs is drawn; the frameworks do
// the same to bound a test's time.
const DEFAULT_MAX_PLIES = 400;

// Positions repeat when the same side is to move with the same pieces, the
// same castling rights and the same en-passant capture. An en-passant
// square counts only when a legal capture onto it exists: after a double
// step that no pawn can take, the position is the same as without it.
function repetitionKey(chess) {
    const fields = chess.fen({ forceEnpassantSquare: true }).split(' ');
    let ep = '-';
    if (fields[3] !== '-') {
        // The capturers stand beside the pawn that stepped: on rank 4 for a
        // square on rank 3, on rank 5 for one on rank 6.
        const file = fields[3].charCodeAt(0);
        const rank = fields[3][1] === '3' ? '4' : '5';
        for (const f of [file - 1, file + 1]) {
            if (f < 97 || f > 104) continue;
            const from = String.fromCharCode(f) + rank;
            if (chess.moves({ square: from, verbose: true }).some((m) => m.flags.includes('e'))) ep = fields[3];
        }
    }
    return `${fields[0]} ${fields[1]} ${fields[2]} ${ep}`;
}

function newGame(fen = START_FEN, options = {}) {
    const chess = new Chess(fen);
    const game = {
        chess,
        startFen: fen,
        seen: new Map(),
        plies: 0,
        maxPlies: options.maxPlies || DEFAULT_MAX_PLIES,
    };
    game.seen.set(repetitionKey(chess), 1);
    return game;
}

// Plays a move in coordinate form (e2e4, e7e8q, castling as the king's
// move), or in SAN as some engines send it (Phalanx castles as O-O).
// Returns { san, uci }, or null when it is not legal here; the game is left
// unchanged then.
function playMove(game, text) {
    const word = String(text).trim();
    const m = /^([a-h][1-8])([a-h][1-8])([qrbnQRBN]?)$/.exec(word);
    // Moves of the one piece only: chess.js writes out positions for every
    // move it lists, which would make long matches crawl.
    const candidates = m ? game.chess.moves({ square: m[1], verbose: true }) : game.chess.moves({ verbose: true });
    const legal = candidates.find((x) =>
        m ? x.to === m[2] && (x.promotion || '') === m[3].toLowerCase() : sameSan(x.san, word)
    );
    if (!legal) return null;
    game.chess.move({ from: legal.from, to: legal.to, promotion: legal.promotion });
    game.plies++;
    const key = repetitionKey(game.chess);
    game.seen.set(key, (game.seen.get(key) || 0) + 1);
    return { san: legal.san, uci: legal.from + legal.to + (legal.promotion || '') };
}

// SAN as engines write it: with or without the check sign, 0-0 for O-O.
function sameSan(san, word) {
    const plain = (t) => t.replace(/[+#!?]+$/, '').replace(/0/g, 'O');
    return plain(san) === plain(word);
}

// The end of the game in the position reached, or null while it goes on.
// Mate comes first: a mating move that is also the hundredth half-move
// without a capture or pawn move still wins.
function verdict(game) {
    const c = game.chess;
    if (c.isCheckmate())
        return c.turn() === 'w'
            ? { result: '0-1', reason: 'Black mates' }
            : { result: '1-0', reason: 'White mates' };
    if (c.isStalemate()) return { result: '1/2-1/2', reason: 'Stalemate' };
    if (c.isInsufficientMaterial()) return { result: '1/2-1/2', reason: 'Insufficient material' };
    if (game.seen.get(repetitionKey(c)) >= 3) return { result: '1/2-1/2', reason: 'Threefold repetition' };
    if (c.isDrawByFiftyMoves()) return { result: '1/2-1/2', reason: 'Fifty-move rule' };
    if (game.plies >= game.maxPlies)
        return { result: '1/2-1/2', reason: `Adjudicated a draw after ${game.maxPlies} plies` };
    return null;
}

function sideToMove(game) {
    return game.chess.turn() === 'w' ? 'white' : 'black';
}

module.exports = { Chess, START_FEN, DEFAULT_MAX_PLIES, newGame, playMove, verdict, sideToMove, repetitionKey };
