# Quorn Chess: `make play` runs the program, `make test` runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN = -G Ninja
FUZZ_SECONDS ?= 60
# WERROR=ON (as CI sets it) makes every compiler warning an error.
WERROR ?= OFF

.PHONY: all setup release sanitize fuzz-build test play fuzz bench bench-wac interop clean
.PHONY: match-deps quornchess sprt gauntlet tune
.PHONY: setup-device device test-device dist-device bench-device

all: release

setup:
	bash scripts/setup

release: setup
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DQUORN_WERROR=$(WERROR)
	cmake --build build/release -j $(JOBS)

sanitize: setup
	cmake -S . -B build/sanitize $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUORN_SANITIZE=ON -DQUORN_WERROR=$(WERROR)
	cmake --build build/sanitize -j $(JOBS)

fuzz-build: setup
	cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUORN_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++ -DQUORN_WERROR=$(WERROR)
	cmake --build build/fuzz -j $(JOBS)

# Every test in the optimised build, again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target over its seed corpus.
test: release sanitize fuzz-build match-deps
	ctest --test-dir build/release -j $(JOBS) --output-on-failure
	ctest --test-dir build/sanitize -j $(JOBS) --output-on-failure
	ctest --test-dir build/fuzz -j $(JOBS) --output-on-failure

fuzz: fuzz-build
	@for t in build/fuzz/fuzz_*; do \
		name=$$(basename $$t); corpus=fuzz/corpus/$${name#fuzz_}; \
		mkdir -p build/fuzz/corpus-$$name; \
		echo "== $$name for $(FUZZ_SECONDS) s"; \
		dict=$(CURDIR)/fuzz/$${name#fuzz_}.dict; [ -f $$dict ] && dict=-dict=$$dict || dict=; \
		mkdir -p build/fuzz/work-$$name; \
		(cd build/fuzz/work-$$name && $(CURDIR)/$$t -max_total_time=$(FUZZ_SECONDS) $$dict \
			$(CURDIR)/build/fuzz/corpus-$$name $(CURDIR)/$$corpus) || exit 1; \
	done

# Speed: perft against stockfish, the search signature, the evaluation,
# compiling the opening book against polyglot, the handheld's screens.
bench: release
	bash bench/perft.sh
	build/release/quornchess bench
	build/release/eval_bench
	bash bench/book_bench.sh
	bash bench/pgn_bench.sh
	python3 bench/quornpad_bench.py build/release
	python3 bench/idle_bench.py build/release
	python3 bench/menu_bench.py build/release

# Strength: the Win At Chess suite at one second a position (about 5 minutes).
bench-wac: release
	python3 bench/wac.py

# Real games through xboard and polyglot against Fairy-Max (about 25 minutes).
interop:
	bash scripts/interop

# Strength: games between engines, refereed by chess.js (see README.md).
# make sprt plays the working tree's quornchess against BASE's until the
# sequential test decides; make gauntlet plays it against Debian's engines.
BASE ?= $(shell sed -n '/^[0-9a-f]/{p;q}' bench/match/BASE)
CONCURRENCY ?= $(shell nproc 2>/dev/null || echo 2)
TC ?= 4+0.04
ELO0 ?= 0
ELO1 ?= 10
ALPHA ?= 0.05
BETA ?= 0.05
MATCH_OPTIONS = --tc $(TC) --concurrency $(CONCURRENCY) $(if $(GAMES),--games $(GAMES)) \
	$(if $(PROTOCOL),--protocol $(PROTOCOL)) $(if $(MODEL),--model $(MODEL)) $(if $(MARGIN),--margin $(MARGIN)) \
	$(if $(OUT),--out $(OUT))

match-deps:
	bash scripts/match-deps

quornchess: setup
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target quornchess

sprt: quornchess match-deps
	mkdir -p build/match
	$(if $(BASE_ENGINE),echo $(BASE_ENGINE),JOBS=$(JOBS) bash scripts/build-base $(BASE)) > build/match/base-program
	node bench/match/match.js sprt --engine $(or $(ENGINE),build/release/quornchess) \
		--base "$$(cat build/match/base-program)" --base-name base-$$(git rev-parse --short $(BASE)) \
		--elo0 $(ELO0) --elo1 $(ELO1) --alpha $(ALPHA) --beta $(BETA) $(if $(RESUME),--resume $(RESUME)) $(MATCH_OPTIONS)

gauntlet: quornchess match-deps
	node bench/match/match.js gauntlet --engine $(or $(ENGINE),build/release/quornchess) \
		$(if $(OPPONENTS),--opponents $(OPPONENTS)) $(MATCH_OPTIONS)

# The evaluation tuned on the engine's own games kept in data/selfplay
# (unpacked into build/selfplay) and the PGN files TUNE_GAMES names;
# TUNE_OPTIONS passes the tuner's options (-only, -l2, ...). The tuned list
# is written to build/selfplay/weights.txt.
tune: release
	mkdir -p build/selfplay
	rm -f build/selfplay/*.pgn
	for f in data/selfplay/*.pgn.xz; do xz -dc "$$f" > "build/selfplay/$$(basename "$$f" .xz)"; done
	build/release/tune $(TUNE_OPTIONS) -out build/selfplay/weights.txt build/selfplay/*.pgn $(TUNE_GAMES)

# The handheld program in a window, from a run directory prepared from data/.
play: release
	bash scripts/play build/release

# The handheld's build: 32-bit little-endian MIPS, its programs run here
# under qemu-mipsel (build/device/quornchess is a launcher that does so).
setup-device: setup
	bash scripts/setup-device

device: setup-device
	cmake -S . -B build/device $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mipsel-linux-gnu.cmake -DQUORN_WERROR=$(WERROR)
	cmake --build build/device -j $(JOBS)

# Every test of the device build under the emulator, and the checks that it
# computes what the desktop build does.
test-device: device release
	ctest --test-dir build/device -j $(JOBS) --output-on-failure

# Sizes, bench speed beside the desktop build's, quornpad's resident memory.
bench-device: device release
	bash bench/device.sh

# The folder (and .zip) to copy onto the card. Its programs come from a
# build with the device option, which maps the real clock registers and is
# never run here.
dist-device: device
	cmake -S . -B build/device-card $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mipsel-linux-gnu.cmake -DQUORN_DEVICE=ON
	cmake --build build/device-card -j $(JOBS) --target quornpad quornchess
	bash scripts/dist-device build/device-card build/device

clean:
	rm -rf build
