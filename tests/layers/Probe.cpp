// One include, picked by the build: a layer's probe compiles only when the header is in
// a layer it links (tests/layers/wrong_include_test.sh).
#include TD_PROBE_HEADER
