// The known answers of the publisher's request encryption (data/publisher-vectors.txt, made with the
// openssl command by tools/devserver/make-publisher-vectors).
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kor::testing {

struct PublisherVectors {
    std::string key;
    std::vector<std::pair<std::string, std::string>> pairs;  // plain, cipher (Base64)

    // `sourceDir`: the checkout (the test's KOR5_SOURCE_DIR).
    static PublisherVectors Read(const std::string& sourceDir) {
        std::ifstream file(sourceDir + "/tests/tools/devserver/data/publisher-vectors.txt");
        PublisherVectors vectors;
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("key=", 0) == 0) vectors.key = line.substr(4);
            if (line.rfind("plain=", 0) == 0) vectors.pairs.emplace_back(line.substr(6), "");
            if (line.rfind("cipher=", 0) == 0 && !vectors.pairs.empty()) vectors.pairs.back().second = line.substr(7);
        }
        return vectors;
    }
};

}  // namespace kor::testing
