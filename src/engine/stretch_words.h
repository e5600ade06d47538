#pragma once

#include <memory>
#include <vector>

class AddressWords;
class WorkerPool;

// Puts the stores of a list's stretches, each read on its own in list order, together into
// `into`, on every worker of the pool: the words numbered in the order one store reading the
// whole list would first meet them, the addresses one after the other, the frequencies added
// up. `into` must hold no address yet, and the stores must exclude the same words.
//
// A word is numbered where it is first met, so the stretches' words are first told apart by
// their hash into as many shards as there are workers; each worker walks the stretches in
// order through its own shards and notes, for every word, the stretch and place where it came
// first. The numbers then follow from how many new words each stretch brings.
void JoinStretchWords(std::vector<std::unique_ptr<AddressWords>>& stretches, AddressWords& into,
                      WorkerPool& pool);
