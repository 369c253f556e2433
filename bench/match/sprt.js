'use strict';
// The sequential probability ratio test of the match harness, as chess
// engine testing frameworks run it: a generalised SPRT whose two hypotheses
// are expected scores (from logistic Elo), the distribution of results
// around each being the maximum-likelihood one with that expected score.
// Results come as game results (trinomial: loss, draw, win) or as results
// of game pairs, one opening played with both colours (pentanomial: pair
// scores 0, 1/2, 1, 3/2, 2); pairs cancel much of the opening's bias, so
// the pentanomial test decides sooner.

const TRINOMIAL_SCORES = [0, 0.5, 1];
const PENTANOMIAL_SCORES = [0, 0.25, 0.5, 0.75, 1];

// An empty category would make the likelihood degenerate (a test could not
// leave a hypothesis whose score lies outside the observed ones), so every
// count is held to at least this much, as the frameworks do.
const REGULARISATION = 1e-3;

function scoreFromElo(elo) {
    return 1 / (1 + Math.pow(10, -elo / 400));
}

function eloFromScore(score) {
    if (score <= 0) return -Infinity;
    if (score >= 1) return Infinity;
    return -400 * Math.log10(1 / score - 1);
}

function bounds(alpha, beta) {
    return { lower: Math.log(beta / (1 - alpha)), upper: Math.log((1 - beta) / alpha) };
}

// The maximum-likelihood distribution with mean `target` over the given
// scores, for the observed frequencies `freq`: p_i = freq_i / (1 + l (a_i -
// target)), with the multiplier l solved on the interval where every p_i
// stays positive. The mean condition falls monotonically in l, so
// bisection finds it for certain.
function constrainedDistribution(scores, freq, target) {
    let lo = -Infinity;
    let hi = Infinity;
    for (let i = 0; i < scores.length; i++) {
        const x = scores[i] - target;
        if (x > 0) lo = Math.max(lo, -1 / x);
        if (x < 0) hi = Math.min(hi, -1 / x);
    }
    const meanGap = (l) => {
        let sum = 0;
        for (let i = 0; i < scores.length; i++) {
            const x = scores[i] - target;
            sum += (freq[i] * x) / (1 + l * x);
        }
        return sum;
    };
    for (let iter = 0; iter < 300; iter++) {
        const mid = (lo + hi) / 2;
        if (meanGap(mid) > 0) lo = mid;
        else hi = mid;
    }
    const l = (lo + hi) / 2;
    return scores.map((a, i) => freq[i] / (1 + l * (a - target)));
}

// Log-likelihood ratio of H1 (elo1) over H0 (elo0) for the counts of each
// score category.
function llr(scores, counts, elo0, elo1) {
    const regular = counts.map((n) => Math.max(n, REGULARISATION));
    const total = regular.reduce((a, b) => a + b, 0);
    const freq = regular.map((n) => n / total);
    const p0 = constrainedDistribution(scores, freq, scoreFromElo(elo0));
    const p1 = constrainedDistribution(scores, freq, scoreFromElo(elo1));
    let sum = 0;
    for (let i = 0; i < scores.length; i++) sum += regular[i] * Math.log(p1[i] / p0[i]);
    return sum;
}

// counts: [losses, draws, wins]
function llrTrinomial(counts, elo0, elo1) {
    return llr(TRINOMIAL_SCORES, counts, elo0, elo1);
}

// counts: pairs scoring 0, 1/2, 1, 3/2 and 2 points
function llrPentanomial(counts, elo0, elo1) {
    return llr(PENTANOMIAL_SCORES, counts, elo0, elo1);
}

// Score, Elo and its 95 % interval from the counts of one kind; the error
// of pair results counts each pair once, as its two games are not
// independent.
function estimate(scores, counts) {
    const total = counts.reduce((a, b) => a + b, 0);
    if (total === 0) return { score: 0.5, elo: 0, eloError: Infinity };
    let mean = 0;
    for (let i = 0; i < scores.length; i++) mean += (scores[i] * counts[i]) / total;
    let variance = 0;
    for (let i = 0; i < scores.length; i++) variance += (counts[i] * (scores[i] - mean) ** 2) / total;
    if (mean <= 0 || mean >= 1) return { score: mean, elo: eloFromScore(mean), eloError: Infinity };
    const half = 1.959964 * Math.sqrt(variance / total);
    // The score's interval mapped to Elo; where it reaches past a whole
    // loss or win (few games, one-sided results), the slope of the Elo
    // curve at the score carries the margin instead.
    const eloError =
        mean - half > 0 && mean + half < 1
            ? (eloFromScore(mean + half) - eloFromScore(mean - half)) / 2
            : (half * 400) / (Math.LN10 * mean * (1 - mean));
    return { score: mean, elo: eloFromScore(mean), eloError };
}

module.exports = {
    TRINOMIAL_SCORES,
    PENTANOMIAL_SCORES,
    scoreFromElo,
    eloFromScore,
    bounds,
    llrTrinomial,
    llrPentanomial,
    estimate,
};
