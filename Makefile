# The front door. The build itself is described in CMakeLists.txt and CMakePresets.json.

JOBS ?= $(shell nproc)

.PHONY: all demo test check bench format clean configure packages

all: configure
	cmake --build build -j $(JOBS) --target libraries

demo: all
	@scripts/demo.sh

test: configure
	cmake --build build -j $(JOBS)
	ctest --preset default -j $(JOBS)

check: all
	@scripts/install_packages.sh scripts/check_packages.txt
	@JOBS=$(JOBS) scripts/check.sh

bench: configure
	cmake --build build -j $(JOBS) --target bench

format:
	git ls-files -co --exclude-standard '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-*

configure: packages
	@test -f build/build.ninja || cmake --preset default

packages:
	@scripts/install_packages.sh scripts/packages.txt
