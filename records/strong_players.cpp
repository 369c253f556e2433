// Whose moves go into the opening book: world champions and their
// challengers, the classical masters the shipped games come from, today's
// elite of both sexes, and two computers. Short or common surnames are left
// out or written with their given name, since a name matches as a substring.
#include "records/pgn.h"

const char *const STRONG_PLAYER_NAMES[STRONG_PLAYER_COUNT] = {
    "Carlsen",      "Kasparov",   "Karpov",          "Fischer",     "Spassky",      "Petrosian",      "Botvinnik",
    "Smyslov",      "Capablanca", "Alekhine",        "Euwe",        "Lasker",       "Steinitz",       "Anand",
    "Kramnik",      "Topalov",    "Ponomariov",      "Khalifman",   "Kasimdzhanov", "Caruana",        "Nakamura",
    "Liren",        "Gukesh",     "Nepomniachtchi",  "Firouzja",    "Giri",         "Aronian",        "Mamedyarov",
    "Grischuk",     "Radjabov",   "Vachier-Lagrave", "Rapport",     "Duda",         "Praggnanandhaa", "Erigaisi",
    "Abdusattorov", "Keymer",     "Yangyi",          "Karjakin",    "Svidler",      "Ivanchuk",       "Gelfand",
    "Shirov",       "Leko",       "Morozevich",      "Timman",      "Korchnoi",     "Bronstein",      "Keres",
    "Reshevsky",    "Geller",     "Larsen",          "Portisch",    "Polugaevsky",  "Beliavsky",      "Ljubojevic",
    "Andersson",    "Ribli",      "Seirawan",        "Nunn",        "Speelman",     "Kamsky",         "Bareev",
    "Polgar",       "Yifan",      "Wenjun",          "Goryachkina", "Kosteniuk",    "Muzychuk",       "Lagno",
    "Morphy",       "Anderssen",  "Staunton",        "Philidor",    "higorin",      "Zukertort",      "Tarrasch",
    "Pillsbury",    "Rubinstein", "Nimzo",           "Marshall",    "Schlechter",   "Janowski",       "Maroczy",
    "Bogolj",       "Najdorf",    "Taimanov",        "Gligoric",    "Gujrathi",     "Harikrishna",    "Wojtaszek",
    "Navara",       "Dominguez",  "Shankland",       "Sevian",      "Maghsoodloo",  "Esipenko",       "Artemiev",
    "Andreikin",    "Fedoseev",   "Tal, M",          "Stockfish",   "Deep Blue",
};
