// A small program that proves the WebAssembly library prefix works: each library the browser build
// links is used for real and its result checked. Built twice by scripts/web/smoke-test: for Node
// (the checks alone, exit status 0 when all hold) and for the browser (the same checks, then a
// window whose drawing the browser check reads back off the canvas).
//
// Each check prints "smoke: <name> ok" or "smoke: <name> FAILED: <why>" on its own line; the last
// line is "smoke: all passed" or "smoke: failed".

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <openssl/evp.h>
#include <vorbis/vorbisfile.h>
#include <zlib.h>

#include <emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kFontPath = "/fonts/DejaVuSans.ttf";
constexpr const char* kTonePath = "/data/tone.ogg";
constexpr const char* kText = "Bramblewick";

// The tone the build encodes (see make-tone.py): a sine of this frequency, this long.
constexpr int kToneHz = 440;
constexpr long kToneRate = 44100;
// As many samples as the rate has per second, so the tone lasts exactly one second and its count
// of periods equals its frequency.
constexpr long kToneSamples = 44100;

// What the window shows, read back by the browser check (browser-check.mjs has the same values).
constexpr int kWindowW = 320;
// This and kWindowW stay outside the #ifdef because checkText limits the text's width with them in
// the Node build too.
constexpr int kTextX = 20;
#ifdef SMOKE_WITH_WINDOW
constexpr int kWindowH = 240;
constexpr SDL_Color kBackground{16, 32, 64, 255};
constexpr SDL_Rect kRedRect{20, 20, 60, 40};
constexpr SDL_Rect kImageRect{120, 20, 64, 64};  // the 16x16 checker image, scaled 4x
constexpr int kTextY = 120;
#endif

// Derives from std::runtime_error, so the one handler in runCheck catches it together with
// exceptions thrown by the standard library.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The first condition that does not hold ends its check by throwing; runCheck turns the message
// into the FAILED line.
void require(bool ok, const std::string& what) {
  if (!ok) throw Failure(what);
}

// Takes two digits for each byte, so "603d" gives 0x60 and 0x3d. Looking at hex[i + 1] in the
// condition stops the loop before it reads past the end, and drops a single digit left over.
std::vector<unsigned char> fromHex(const char* hex) {
  std::vector<unsigned char> out;
  for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
    out.push_back(static_cast<unsigned char>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
  }
  return out;
}

// ---------------------------------------------------------------------------------------------

void checkExceptions() {
  // Built with -fexceptions: a throw across a call is caught, not an abort.
  bool caught = false;
  // The throw passes through std::function, so unwinding has to cross an indirect call. Comparing
  // the text shows that the exception object arrived whole and not merely that something was
  // caught.
  try {
    std::function<void()> thrower = [] { throw std::out_of_range("expected"); };
    thrower();
  } catch (const std::out_of_range& e) {
    caught = std::strcmp(e.what(), "expected") == 0;
  }
  require(caught, "a thrown std::out_of_range was not caught");
}

void checkZlib() {
  const char* check = "123456789";
  // CBF43926 is the well-known check value of CRC-32 for these nine digits.
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(check), 9);
  require(crc == 0xCBF43926UL, "crc32 of \"123456789\" is not CBF43926");

  std::vector<unsigned char> input;
  // 65536 bytes of a seven-letter pattern whose letters move up by one every 4096 bytes. At i =
  // 4096 the remainder is 1 and the shift is 1, so 'r' becomes 's'. The data repeats heavily
  // without being constant.
  for (int i = 0; i < 64 * 1024; ++i) input.push_back(static_cast<unsigned char>("bramble"[i % 7] + (i / 4096)));
  // The size goes in as the room available and comes back as the length written. The vector itself
  // is not shortened, so later calls must use packedSize and not packed.size().
  uLongf packedSize = compressBound(input.size());
  std::vector<unsigned char> packed(packedSize);
  require(compress2(packed.data(), &packedSize, input.data(), input.size(), Z_BEST_COMPRESSION) == Z_OK,
          "compress2 failed");
  // 65536 / 10 is 6553 in whole numbers, so the packed form has to stay below that.
  require(packedSize < input.size() / 10, "deflate did not shrink a repetitive buffer");
  uLongf unpackedSize = input.size();
  std::vector<unsigned char> unpacked(unpackedSize);
  require(uncompress(unpacked.data(), &unpackedSize, packed.data(), packedSize) == Z_OK, "uncompress failed");
  require(unpackedSize == input.size() && unpacked == input, "inflate did not give back the input");
}

std::vector<unsigned char> aes256cbc(bool encrypt, bool padding, const std::vector<unsigned char>& key,
                                     const std::vector<unsigned char>& iv, const std::vector<unsigned char>& in) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  require(ctx != nullptr, "EVP_CIPHER_CTX_new failed");
  // Room for the input plus two blocks: a padded encryption can add up to one full block of 16
  // bytes.
  std::vector<unsigned char> out(in.size() + 32);
  int n1 = 0;
  int n2 = 0;
  // The chain stops at the first call that fails. Its result is kept instead of being thrown at
  // once, so that the context is freed on both paths. The final call writes behind the n1 bytes
  // already produced.
  const bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1 &&
                  EVP_CIPHER_CTX_set_padding(ctx, padding ? 1 : 0) == 1 &&
                  EVP_CipherUpdate(ctx, out.data(), &n1, in.data(), static_cast<int>(in.size())) == 1 &&
                  EVP_CipherFinal_ex(ctx, out.data() + n1, &n2) == 1;
  EVP_CIPHER_CTX_free(ctx);
  require(ok, "AES-256-CBC failed");
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

void checkCrypto() {
  // The CBC-AES256 example of NIST SP 800-38A (F.2.5), first two blocks.
  const auto key = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = fromHex("000102030405060708090a0b0c0d0e0f");
  const auto plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
  const auto cipher = fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
  // Padding is off because the 32 bytes fill two blocks exactly; with it, a third block would
  // follow and the comparison would fail.
  require(aes256cbc(true, false, key, iv, plain) == cipher, "AES-256-CBC does not match the NIST example");
  require(aes256cbc(false, false, key, iv, cipher) == plain, "AES-256-CBC decryption of the NIST example differs");

  // A round trip with padding over a length that is no multiple of the block.
  std::vector<unsigned char> message;
  for (int i = 0; i < 1000; ++i) message.push_back(static_cast<unsigned char>(i * 37 + 11));
  const auto sealed = aes256cbc(true, true, key, iv, message);
  // 1000 bytes are 62 blocks and 8 bytes more; padding fills the last block, which makes 63 * 16 =
  // 1008.
  require(sealed.size() == 1008, "padded AES-256-CBC output is not 1008 bytes");
  require(aes256cbc(false, true, key, iv, sealed) == message, "AES-256-CBC round trip differs");

  // SHA-256 of "abc" (FIPS 180-2).
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int digestSize = 0;
  require(EVP_Digest("abc", 3, digest.data(), &digestSize, EVP_sha256(), nullptr) == 1, "EVP_Digest failed");
  const auto expected = fromHex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // The array has room for the longest digest the library knows, so only the first digestSize
  // bytes are compared.
  require(std::vector<unsigned char>(digest.begin(), digest.begin() + digestSize) == expected,
          "SHA-256 of \"abc\" is wrong");
}

void checkVorbis() {
  OggVorbis_File vf;
  require(ov_fopen(kTonePath, &vf) == 0, std::string("ov_fopen could not open ") + kTonePath);
  const vorbis_info* info = ov_info(&vf, -1);
  // The values are copied out here because info points into data that ov_clear releases. A missing
  // info gives zeros, which the mono and rate test below then rejects.
  const long channels = info ? info->channels : 0;
  const long rate = info ? info->rate : 0;
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  std::vector<float> samples;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // A call may deliver fewer than 4096 samples, so the loop goes on until it gets 0, the end of
    // the stream. A negative result is an error. The buffers behind pcm belong to the library,
    // hence the copy of each sample.
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) {
      require(n == 0, "ov_read_float reported a damaged stream");
      break;
    }
    for (long i = 0; i < n; ++i) samples.push_back(pcm[0][i]);
  }
  ov_clear(&vf);
  require(channels == 1 && rate == kToneRate, "the tone is not mono at 44100 Hz");
  // The length the stream states and the number of samples really decoded are both compared, so
  // neither can hide an error in the other.
  require(total == kToneSamples && static_cast<long>(samples.size()) == kToneSamples,
          "the tone does not decode to 44100 samples");

  // The decoded sine crosses zero upwards once per period, and is about as loud as encoded (0.5).
  int upward = 0;
  double energy = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    // A crossing needs a negative sample followed by one that is not, so a tone that begins at
    // zero does not have its first rise counted. The tolerance of 3 below absorbs this and small
    // coding losses.
    if (samples[i - 1] < 0 && samples[i] >= 0) ++upward;
    energy += static_cast<double>(samples[i]) * samples[i];
  }
  const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
  require(std::abs(upward - kToneHz) <= 3, "the decoded tone is not " + std::to_string(kToneHz) + " Hz (" + std::to_string(upward) + " periods a second)");
  // A sine of amplitude 0.5 has an rms of 0.5 / sqrt(2), about 0.354, so values from roughly 0.324
  // to 0.384 pass.
  require(std::abs(rms - 0.5 / std::sqrt(2.0)) < 0.03, "the decoded tone's level is off (rms " + std::to_string(rms) + ")");
}

// A 16x16 checker of 4x4 cells, green and yellow, written as PNG and read back.
SDL_Surface* checkerSurface() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  require(s != nullptr, std::string("SDL_CreateRGBSurfaceWithFormat: ") + SDL_GetError());
  for (int y = 0; y < 16; ++y) {
    // The pitch counts bytes and may exceed the width times four, so the row is found in bytes
    // before the cast to pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 16; ++x) {
      // Cells alternate by the parity of their column plus row: x = 5, y = 2 gives 1 + 0, which is
      // odd and so yellow, while the top left cell is green.
      const bool green = ((x / 4) + (y / 4)) % 2 == 0;
      row[x] = green ? SDL_MapRGBA(s->format, 0, 200, 0, 255) : SDL_MapRGBA(s->format, 240, 220, 0, 255);
    }
  }
  return s;
}

// On success the caller owns the returned surface: main passes it on to openWindow or frees it.
SDL_Surface* checkImage() {
  // IMG_Init returns the formats that are ready. Both are requested, but only PNG is demanded.
  require((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0, std::string("IMG_Init: ") + IMG_GetError());
  SDL_Surface* original = checkerSurface();
  const char* path = "/tmp/checker.png";
  require(IMG_SavePNG(original, path) == 0, std::string("IMG_SavePNG: ") + IMG_GetError());

  FILE* f = std::fopen(path, "rb");
  require(f != nullptr, "the written PNG is not there");
  unsigned char signature[8] = {};
  const size_t got = std::fread(signature, 1, 8, f);
  std::fclose(f);
  require(got == 8 && std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) == 0, "the written file is no PNG");

  SDL_Surface* loaded = IMG_Load(path);
  require(loaded != nullptr, std::string("IMG_Load: ") + IMG_GetError());
  // The loader chooses its own pixel format; converting to the format of the original makes a
  // comparison byte for byte possible.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  require(rgba != nullptr && rgba->w == 16 && rgba->h == 16, "the PNG read back is not 16x16");
  for (int y = 0; y < 16; ++y) {
    // Compares the 64 bytes of pixels in each row and leaves out any bytes after them, since the
    // two surfaces may have different pitches. PNG loses nothing, so equality can be exact.
    require(std::memcmp(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<Uint8*>(original->pixels) + y * original->pitch, 16 * 4) == 0,
            "the PNG read back differs from the image written");
  }
  SDL_FreeSurface(original);
  return rgba;
}

SDL_Surface* checkText() {
  require(TTF_Init() == 0, std::string("TTF_Init: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(kFontPath, 32);
  require(font != nullptr, std::string("TTF_OpenFont: ") + TTF_GetError());
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, kText, SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  require(text != nullptr, std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
  // Both ends are exclusive: the width must be 121 to 299, as 320 - 20 = 300, and the height 30 to
  // 59.
  require(text->w > 120 && text->w < kWindowW - kTextX && text->h >= 30 && text->h < 60,
          "the drawn text has an unlikely size " + std::to_string(text->w) + "x" + std::to_string(text->h));
  // In RGBA32 alpha is the fourth byte in memory on either byte order, which the count below
  // relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(text);
  require(rgba != nullptr, "could not convert the text surface");
  int opaque = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const Uint8* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) opaque += row[x * 4 + 3] > 200 ? 1 : 0;
  }
  // A surface of the right size could still be blank, so the nearly opaque pixels are counted as
  // well.
  require(opaque > 300, "the drawn text has almost no ink (" + std::to_string(opaque) + " pixels)");
  return rgba;
}

// Turns an exception into a line and a false result, so that one failed check does not keep the
// later ones from running.
bool runCheck(const char* name, const std::function<void()>& check) {
  try {
    check();
    std::printf("smoke: %s ok\n", name);
    return true;
  } catch (const std::exception& e) {
    std::printf("smoke: %s FAILED: %s\n", name, e.what());
    std::fflush(stdout);
    return false;
  }
}

#ifdef SMOKE_WITH_WINDOW
// Kept in a global because the main loop's callback takes no arguments and goes on running after
// main has returned.
struct Scene {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* image = nullptr;
  SDL_Texture* text = nullptr;
  int textW = 0;
  int textH = 0;
  int frames = 0;
};
Scene scene;

// Redraws the whole picture each time, since the contents of the back buffer are not to be relied
// on after a present.
void drawFrame() {
  SDL_SetRenderDrawColor(scene.renderer, kBackground.r, kBackground.g, kBackground.b, 255);
  SDL_RenderClear(scene.renderer);
  SDL_SetRenderDrawColor(scene.renderer, 255, 0, 0, 255);
  SDL_RenderFillRect(scene.renderer, &kRedRect);
  SDL_RenderCopy(scene.renderer, scene.image, nullptr, &kImageRect);
  const SDL_Rect textRect{kTextX, kTextY, scene.textW, scene.textH};
  SDL_RenderCopy(scene.renderer, scene.text, nullptr, &textRect);
  SDL_RenderPresent(scene.renderer);
  // Tests for equality, so the page is told once, on the third frame, and not again on later ones.
  if (++scene.frames == 3) {
    // The page's check waits for this, then reads the canvas.
    // (No commas in the JavaScript: the macro would split its code at them.)
    EM_ASM(
        {
          window.smokeTextBox = [$0];
          window.smokeTextBox.push($1);
          window.smokeTextBox.push($2);
          window.smokeTextBox.push($3);
          window.smokeState = 'drawn';
        },
        kTextX, kTextY, scene.textW, scene.textH);
  }
}

void openWindow(SDL_Surface* imageSurface, SDL_Surface* textSurface) {
  require(SDL_Init(SDL_INIT_VIDEO) == 0, std::string("SDL_Init: ") + SDL_GetError());
  // Must come before the textures are made, because SDL reads the hint at their creation.
  // Nearest-pixel scaling keeps the edges hard: each 4-pixel cell becomes a flat square of 16
  // pixels.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  scene.window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowW, kWindowH, 0);
  require(scene.window != nullptr, std::string("SDL_CreateWindow: ") + SDL_GetError());
  scene.renderer = SDL_CreateRenderer(scene.window, -1, SDL_RENDERER_ACCELERATED);
  require(scene.renderer != nullptr, std::string("SDL_CreateRenderer: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(scene.renderer, &info);
  // Insists on the renderer that reaches WebGL in the browser, so another driver cannot pass
  // unnoticed.
  require(std::strcmp(info.name, "opengles2") == 0, std::string("the renderer is ") + info.name + ", not opengles2");
  scene.image = SDL_CreateTextureFromSurface(scene.renderer, imageSurface);
  scene.text = SDL_CreateTextureFromSurface(scene.renderer, textSurface);
  require(scene.image != nullptr && scene.text != nullptr, std::string("SDL_CreateTextureFromSurface: ") + SDL_GetError());
  SDL_SetTextureBlendMode(scene.text, SDL_BLENDMODE_BLEND);
  scene.textW = textSurface->w;
  scene.textH = textSurface->h;
}
#endif

}  // namespace

int main() {
  bool ok = true;
  SDL_Surface* image = nullptr;
  SDL_Surface* text = nullptr;
  // With &= the right side runs even when ok is already false, so all six checks report. A &&
  // would stop at the first failure.
  ok &= runCheck("exceptions", checkExceptions);
  ok &= runCheck("zlib", checkZlib);
  ok &= runCheck("libcrypto", checkCrypto);
  ok &= runCheck("vorbis", checkVorbis);
  ok &= runCheck("sdl2_image", [&] { image = checkImage(); });
  ok &= runCheck("sdl2_ttf", [&] { text = checkText(); });
#ifdef SMOKE_WITH_WINDOW
  // Runs only when everything before it held, which guarantees that image and text are not null.
  if (ok) ok &= runCheck("window", [&] { openWindow(image, text); });
#endif
  std::puts(ok ? "smoke: all passed" : "smoke: failed");
  std::fflush(stdout);
#ifdef SMOKE_WITH_WINDOW
  if (!ok) {
    EM_ASM({ window.smokeState = 'failed'; });
    return 1;
  }
  // Draw every animation frame, as the game does, so that the canvas holds the picture whenever
  // it is read.
  emscripten_set_main_loop(drawFrame, 0, 0);
  return 0;
#else
  // SDL_FreeSurface ignores null, which is what the pointers hold if their checks failed.
  SDL_FreeSurface(image);
  SDL_FreeSurface(text);
  return ok ? 0 : 1;
#endif
}
