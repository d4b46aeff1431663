// The yardstick for the game's window: the least a program can do to show a portrait picture
// with SDL's software renderer. It opens a 540 x 960 window, uploads one 720 x 1280 texture and
// presents it, either once (start-up: prints the time from process start to the first present)
// or at 60 Hz for a number of seconds (idle: measure its processor time from outside).
//
//   bench_yardstick once
//   bench_yardstick idle SECONDS
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Seconds since this process started, from the kernel's own start time of the process.
double since_process_start() {
  std::ifstream stat("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Field 22 (starttime, clock ticks after boot) comes after the command name in brackets.
  const auto close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  unsigned long long start_ticks = 0;
  rest >> start_ticks;
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  return uptime - static_cast<double>(start_ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int usage() {
  std::fprintf(stderr, "usage: bench_yardstick once | idle SECONDS\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const bool idle = std::strcmp(argv[1], "idle") == 0;
  if (!idle && std::strcmp(argv[1], "once") != 0) return usage();
  const double seconds = idle && argc > 2 ? std::atof(argv[2]) : 0;
  if (idle && seconds <= 0) return usage();

  // The window surface is presented directly, not through an OpenGL texture framebuffer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  constexpr int kW = 720, kH = 1280;
  std::vector<Uint32> pixels(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      pixels[static_cast<size_t>(y) * kW + x] =
          0xff000000u | (static_cast<Uint32>(x * 255 / kW) << 16) | (static_cast<Uint32>(y * 255 / kH) << 8) | 0xa0u;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), kW * 4);

  auto present = [&] {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  };
  present();
  std::printf("first present %.4f s after process start\n", since_process_start());
  std::fflush(stdout);

  if (idle) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 next = start;
    bool running = true;
    while (running && static_cast<double>(SDL_GetPerformanceCounter() - start) / freq < seconds) {
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) running = false;
      present();
      next += freq / 60;
      const Uint64 now = SDL_GetPerformanceCounter();
      if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
