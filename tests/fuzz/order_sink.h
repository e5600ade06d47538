#pragma once

// A sink for the run harnesses: passes everything on and keeps the result texts in the order
// they came, checking that the addresses reach it once each, in input order.

#include <string>
#include <string_view>
#include <vector>

#include "engine/result_sink.h"
#include "fuzz_support.h"

namespace fuzz_support {

class OrderSink : public ResultSink {
 public:
  explicit OrderSink(ResultSink& inner) : inner(inner) {}
  bool WantsKept() const override { return inner.WantsKept(); }
  bool WantsKeptText() const override { return inner.WantsKeptText(); }
  bool WantsRemoved() const override { return inner.WantsRemoved(); }
  bool WantsRemovedText() const override { return inner.WantsRemovedText(); }
  bool WantsLog() const override { return inner.WantsLog(); }
  bool Kept(long index, long record, std::string_view text) override {
    Arrived(record);
    kept += text;
    all += text;
    lengths.push_back(text.size());
    return inner.Kept(index, record, text);
  }
  bool Removed(const RemovedAddress& address) override {
    Arrived(address.recordNumber);
    Check(address.partnerRecordNumber != address.recordNumber, "a record is not its own partner");
    removed += address.resultText;
    ++removals;
    all += address.resultText;
    lengths.push_back(address.resultText.size());
    return inner.Removed(address);
  }
  bool EndBlock() override { return inner.EndBlock(); }

  std::string all, kept, removed;
  std::vector<std::size_t> lengths;  // of each text in `all`
  long lastRecord = 0;
  long removals = 0;

 private:
  void Arrived(long record) {
    Check(record == lastRecord + 1, "addresses reach the sink once each, in input order",
          std::to_string(lastRecord) + " then " + std::to_string(record));
    lastRecord = record;
  }

  ResultSink& inner;
};

}  // namespace fuzz_support
