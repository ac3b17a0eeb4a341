// What opening the browser costs with N files: a data folder whose
// "roms/" holds N cartridges, "txt/" N comments and "save/" N thumbnails
// (empty files: only their names count here), listed and indexed as
// the browser screen does when it opens, before its first picture.
//   browser_bench [--benchmark_filter=...]
// The folders are made once per N under $TMPDIR (or /tmp) and removed at
// the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/app.h"
#include "frontend/file_browser.h"

namespace {

namespace fs = std::filesystem;

fs::path make_data_folder(int n) {
    const char *tmp = std::getenv("TMPDIR");
    const fs::path root = fs::path(tmp != nullptr ? tmp : "/tmp") /
                          ("browser_bench_" + std::to_string(getpid()) + "_" + std::to_string(n));
    for (const char *sub : {"roms", "txt", "save"}) {
        fs::create_directories(root / sub);
    }
    char name[64];
    for (int i = 0; i < n; i++) {
        std::snprintf(name, sizeof name, "game%06d", i);
        const std::string game = name;
        std::ofstream(root / "roms" / (game + ".rom"));
        std::ofstream(root / "txt" / (game + ".txt"));
        std::ofstream(root / "save" / ("sav_" + game + "_0.png"));
    }
    return root;
}

void BM_BrowserOpen(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path root = make_data_folder(n);
    App *app = new App();
    if (!app_create(app)) {
        state.SkipWithError("no memory");
        return;
    }
    std::snprintf(app->session.HomeDir, sizeof app->session.HomeDir, "%s", root.c_str());
    app->browsing.kind = KIND_CART;
    const std::string roms = (root / "roms").string() + "/";
    for (auto _ : state) {
        browser_read_dir(app, roms.c_str());
        preview_index_comments(app);
        preview_index_thumbs(app);
        benchmark::DoNotOptimize(app->browser->count);
    }
    state.counters["entries"] = app->browser->count;
    app_destroy(app);
    delete app;
    fs::remove_all(root);
}

BENCHMARK(BM_BrowserOpen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
