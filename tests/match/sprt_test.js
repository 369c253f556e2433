'use strict';
// The sequential test's arithmetic against values found another way: the
// log-likelihood ratio as the difference of two constrained likelihood
// maxima, each found here by a direct search over the probabilities
// themselves (the harness solves the dual problem by bisection instead),
// and the bounds, Elo and error margins from their textbook formulas.
const test = require('node:test');
const assert = require('node:assert');
const sprt = require('../../bench/match/sprt');

const score = (elo) => 1 / (1 + 10 ** (-elo / 400));

// The maximum of a concave function on (lo, hi) by golden section.
function goldenMax(f, lo, hi) {
    const g = (Math.sqrt(5) - 1) / 2;
    let a = lo;
    let b = hi;
    let c = b - g * (b - a);
    let d = a + g * (b - a);
    let fc = f(c);
    let fd = f(d);
    for (let i = 0; i < 90 && b - a > 1e-13; i++) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = f(d);
        }
    }
    return Math.max(fc, fd);
}

const term = (n, p) => (n === 0 ? 0 : n * Math.log(p));

// Trinomial [L, D, W] at mean score s: with the draw rate d free, the win
// and loss rates follow from the total and the mean.
function trinomialMax(counts, s) {
    const [L, D, W] = counts;
    const f = (d) => term(L, 1 - s - d / 2) + term(D, d) + term(W, s - d / 2);
    return goldenMax(f, 0, Math.min(2 * s, 2 * (1 - s)));
}

// Pentanomial [p0..p4] over pair scores 0, 1/4, 1/2, 3/4, 1 at mean s:
// with the three middle rates free, p4 and p0 follow; the nested ranges
// keep both positive.
function pentanomialMax(counts, s) {
    const [n0, n1, n2, n3, n4] = counts;
    const inner = (p1, p2) => {
        const top = Math.min((s - 0.25 * p1 - 0.5 * p2) / 0.75, (1 - s - 0.75 * p1 - 0.5 * p2) / 0.25);
        return goldenMax(
            (p3) => {
                const p4 = s - 0.25 * p1 - 0.5 * p2 - 0.75 * p3;
                const p0 = 1 - p1 - p2 - p3 - p4;
                return term(n0, p0) + term(n1, p1) + term(n2, p2) + term(n3, p3) + term(n4, p4);
            },
            0,
            top
        );
    };
    const middle = (p1) => goldenMax((p2) => inner(p1, p2), 0, Math.min(2 * (s - 0.25 * p1), 2 * (1 - s - 0.75 * p1)));
    return goldenMax(middle, 0, Math.min(4 * s, (1 - s) / 0.75));
}

// Counts without an empty category, so that the harness's guard against
// empty categories plays no part.
const trinomialCases = [
    { counts: [100, 200, 120], elo0: 0, elo1: 10 },
    { counts: [300, 500, 260], elo0: -5, elo1: 0 },
    { counts: [10, 5, 30], elo0: 0, elo1: 25 },
    { counts: [1000, 3000, 1100], elo0: 0, elo1: 10 },
    { counts: [40, 10, 20], elo0: 0, elo1: 10 },
];
const pentanomialCases = [
    { counts: [5, 30, 80, 40, 6], elo0: 0, elo1: 10 },
    { counts: [20, 100, 300, 90, 15], elo0: -5, elo1: 0 },
    { counts: [3, 10, 20, 15, 8], elo0: 0, elo1: 25 },
    { counts: [50, 600, 1800, 700, 60], elo0: 0, elo1: 5 },
    { counts: [9, 20, 12, 4, 1], elo0: 0, elo1: 10 },
];

test('trinomial LLR equals the difference of the constrained likelihood maxima', () => {
    for (const c of trinomialCases) {
        const expected = trinomialMax(c.counts, score(c.elo1)) - trinomialMax(c.counts, score(c.elo0));
        const got = sprt.llrTrinomial(c.counts, c.elo0, c.elo1);
        assert.ok(Math.abs(got - expected) < 1e-6, `${c.counts}: ${got} against ${expected}`);
    }
});

test('pentanomial LLR equals the difference of the constrained likelihood maxima', () => {
    for (const c of pentanomialCases) {
        const expected = pentanomialMax(c.counts, score(c.elo1)) - pentanomialMax(c.counts, score(c.elo0));
        const got = sprt.llrPentanomial(c.counts, c.elo0, c.elo1);
        assert.ok(Math.abs(got - expected) < 1e-5, `${c.counts}: ${got} against ${expected}`);
    }
});

// Van den Bergh's normal approximation, N (s1 - s0) (2 m - s0 - s1) / (2
// var), is close to the exact value for small Elo differences and many
// games: a second, closed-form check of sign and size.
test('LLR agrees with the normal approximation for large samples', () => {
    const cases = [
        { scores: sprt.TRINOMIAL_SCORES, counts: [1000, 3000, 1100], f: sprt.llrTrinomial },
        { scores: sprt.PENTANOMIAL_SCORES, counts: [50, 600, 1800, 700, 60], f: sprt.llrPentanomial },
    ];
    for (const c of cases) {
        const n = c.counts.reduce((a, b) => a + b, 0);
        const m = c.counts.reduce((a, k, i) => a + k * c.scores[i], 0) / n;
        const v = c.counts.reduce((a, k, i) => a + k * (c.scores[i] - m) ** 2, 0) / n;
        const [s0, s1] = [score(0), score(5)];
        const approx = (n * (s1 - s0) * (2 * m - s0 - s1)) / (2 * v);
        const exact = c.f(c.counts, 0, 5);
        assert.ok(Math.abs(exact - approx) < 0.01 * Math.abs(approx) + 0.01, `${c.counts}: ${exact} against ${approx}`);
    }
});

// With categories empty the likelihood maximum has a closed form: after
// N wins alone, the best distribution at mean s wins with rate s and loses
// otherwise, so the LLR is N log(s1 / s0); after N losses alone, N log((1 -
// s1) / (1 - s0)); after N drawn pairs alone, mean s1 is reached most
// cheaply by moving 2 s1 - 1 to won pairs, N log(2 - 2 s1). The guard
// against empty categories shifts these by far less than the tolerance.
test('empty categories give the closed-form LLR', () => {
    const [s0, s1] = [score(0), score(10)];
    const cases = [
        [sprt.llrTrinomial([0, 0, 1000], 0, 10), 1000 * Math.log(s1 / s0)],
        [sprt.llrTrinomial([1000, 0, 0], 0, 10), 1000 * Math.log((1 - s1) / (1 - s0))],
        [sprt.llrPentanomial([0, 0, 0, 0, 1000], 0, 10), 1000 * Math.log(s1 / s0)],
        [sprt.llrPentanomial([0, 0, 1000, 0, 0], 0, 10), 1000 * Math.log(2 - 2 * s1)],
    ];
    for (const [got, expected] of cases)
        assert.ok(Math.abs(got - expected) < 0.002 * Math.abs(expected), `${got} against ${expected}`);
});

test('bounds, Elo and the error margin from their formulas', () => {
    // alpha = beta = 0.05: log(0.05 / 0.95) and log(0.95 / 0.05) = +-log 19.
    const b = sprt.bounds(0.05, 0.05);
    assert.ok(Math.abs(b.lower + 2.944438979) < 1e-8 && Math.abs(b.upper - 2.944438979) < 1e-8);
    // alpha 0.1, beta 0.2: log(0.2 / 0.9) and log(0.8 / 0.1).
    const c = sprt.bounds(0.1, 0.2);
    assert.ok(Math.abs(c.lower - Math.log(0.2 / 0.9)) < 1e-12 && Math.abs(c.upper - Math.log(8)) < 1e-12);
    // A score of 3/4 is 400 log10 3 Elo.
    assert.ok(Math.abs(sprt.eloFromScore(0.75) - 190.848501888) < 1e-6);
    assert.ok(Math.abs(sprt.scoreFromElo(-190.848501888) - 0.25) < 1e-9);
    // Pairs 1-2-4-2-1: mean 1/2, variance 0.075 over 10 pairs, so the
    // margin is 1.96 sqrt(0.0075) = 0.16974 in score, 122.82 Elo.
    const e = sprt.estimate(sprt.PENTANOMIAL_SCORES, [1, 2, 4, 2, 1]);
    assert.ok(Math.abs(e.elo) < 1e-9);
    assert.ok(Math.abs(e.eloError - 122.818) < 0.01, `${e.eloError}`);
    // Pairs 0-0-0-2-6: mean 15/16, variance 3/256 over 8 pairs, margin
    // 1.96 sqrt(3/2048) = 0.07502 in score, past a whole win: by the slope
    // 400 / (ln 10 s (1 - s)) = 2964.8 Elo a point, 222.4 Elo.
    const f = sprt.estimate(sprt.PENTANOMIAL_SCORES, [0, 0, 0, 2, 6]);
    assert.ok(Math.abs(f.eloError - 222.4) < 0.1, `${f.eloError}`);
});
