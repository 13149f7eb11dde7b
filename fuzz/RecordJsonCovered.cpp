// The record writer and reader with coverage, for the record_json target alone: its own
// object comes before the game library's copy, which is built without the writer's coverage
// (coverage_ignore_writers.txt).
#include "core/RecordJson.cpp"
