#pragma once

#include <string>
#include <vector>

// The problems found in the shipped content, each naming its file and place:
//   "language.json: datas[1].remind: has 16 entries, needs 22 (positions up to 20 are read, plus a spare)".
class ValidateProblems {
  public:
    void Add(const std::string& file, const std::string& place, const std::string& what);
    // A fault that already names its file and place (the record reader's message).
    void AddRaw(const std::string& message);

    const std::vector<std::string>& All() const { return _all; }
    bool Empty() const { return _all.empty(); }

  private:
    std::vector<std::string> _all;
};
