/*
 * Walks the move tree by recursive make and retract, with each level keeping its list at its own
 * ply of the move stack.
 */
#include "engine/perft.h"

#include "engine/makemove.h"
#include "engine/movegen.h"

uint64_t Perft(int depth, int ply) {
    if (depth <= 0) return 1;
    GenerateLegalMoves(ply);
    if (depth == 1) return (uint64_t)PlyMoveCount(ply);
    uint64_t nodes = 0;
    const int side = pos.sideToMove;
    for (MoveEntry *m = plyStart[ply]; m < plyStart[ply + 1]; m++) {
        // ApplyMove works through a pointer, so it gets a copy of the entry.
        MoveCode move = m->move;
        if (!ApplyMove(side, &move)) continue;
        nodes += Perft(depth - 1, ply + 1);
        RetractMove(side ^ 1, &move);
    }
    return nodes;
}
