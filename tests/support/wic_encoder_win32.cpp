/*
 * Encodes a BGRA picture into a WIC container held in memory. encode_picture makes a factory, an
 * HGLOBAL-backed stream and an encoder on that stream, and write_frame asks the frame for 32bpp
 * BGRA. When the frame accepts that format, write_pixels writes rows straight from the picture in
 * strips, checking cancel between strips. Otherwise it wraps the pixels in a bitmap and a format
 * converter, and cancel is not looked at. The frame is committed, then the encoder, and only then
 * are the stream's bytes copied out. The factory cannot be created on a thread that has not
 * initialized COM, so encoding then fails.
 */
#include "tests/support/wic_encoder_win32.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>

#include "runtime/holders_win32.h"

namespace {

// Fails when COM is not initialized on the calling thread.
bool make_factory(com_reference<IWICImagingFactory>& factory) {
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out())));
}

// The encoded bytes that an HGLOBAL stream holds.
bool stream_bytes(IStream* stream, std::vector<std::uint8_t>& bytes) {
  STATSTG stat{};
  HGLOBAL memory = nullptr;
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(stream, &memory)))
    return false;
  const void* data = GlobalLock(memory);
  if (!data) return false;
  const auto* first = static_cast<const std::uint8_t*>(data);
  // The size comes from Stat rather than from the HGLOBAL, whose block can be larger than the
  // bytes written.
  bytes.assign(first, first + stat.cbSize.QuadPart);
  GlobalUnlock(memory);
  return true;
}

// The pixels, converted when the encoder asks for another pixel format
// (a JPEG has no alpha, for one).
// Rows a strip, between two looks at the cancel flag.
constexpr UINT rows_per_strip = 64;

bool write_strips(IWICBitmapFrameEncode* frame, const bgra_picture& picture,
                  const std::atomic<bool>* cancel) {
  // WritePixels takes a non-const pointer.
  auto* pixels = const_cast<BYTE*>(picture.pixels.data());
  const UINT stride = picture.width * 4;
  for (UINT y = 0; y < picture.height; y += rows_per_strip) {
    if (cancel && *cancel) return false;
    // The last strip takes what is left; a height of 150 gives strips of 64, 64 and 22 rows.
    UINT rows = std::min(rows_per_strip, picture.height - y);
    // The offset is computed in size_t so that y times stride cannot wrap in UINT.
    if (FAILED(frame->WritePixels(rows, stride, rows * stride, pixels + std::size_t{y} * stride)))
      return false;
  }
  return true;
}

bool write_pixels(IWICImagingFactory* factory, IWICBitmapFrameEncode* frame,
                  const bgra_picture& picture, const WICPixelFormatGUID& format,
                  const std::atomic<bool>* cancel) {
  auto* pixels = const_cast<BYTE*>(picture.pixels.data());
  UINT size = static_cast<UINT>(picture.pixels.size());
  if (IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) return write_strips(frame, picture, cancel);
  com_reference<IWICBitmap> bitmap;
  com_reference<IWICFormatConverter> converter;
  return SUCCEEDED(factory->CreateBitmapFromMemory(picture.width, picture.height,
                                                   GUID_WICPixelFormat32bppBGRA, picture.width * 4,
                                                   size, pixels, bitmap.out())) &&
         SUCCEEDED(factory->CreateFormatConverter(converter.out())) &&
         SUCCEEDED(converter->Initialize(bitmap.get(), format, WICBitmapDitherTypeNone, nullptr, 0,
                                         WICBitmapPaletteTypeCustom)) &&
         SUCCEEDED(frame->WriteSource(converter.get(), nullptr));
}

bool write_frame(IWICImagingFactory* factory, IWICBitmapEncoder* encoder,
                 const bgra_picture& picture, const std::atomic<bool>* cancel) {
  com_reference<IWICBitmapFrameEncode> frame;
  com_reference<IPropertyBag2> options;
  // SetPixelFormat may replace this with a format the encoder supports, such as one without alpha
  // for JPEG. write_pixels then converts to it.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  return SUCCEEDED(encoder->CreateNewFrame(frame.out(), options.out())) &&
         SUCCEEDED(frame->Initialize(options.get())) &&
         SUCCEEDED(frame->SetSize(picture.width, picture.height)) &&
         SUCCEEDED(frame->SetPixelFormat(&format)) &&
         write_pixels(factory, frame.get(), picture, format, cancel) && SUCCEEDED(frame->Commit());
}

}  // namespace

bool encode_picture(const bgra_picture& picture, const GUID& container,
                    std::vector<std::uint8_t>& bytes, const std::atomic<bool>* cancel) {
  com_reference<IWICImagingFactory> factory;
  com_reference<IStream> stream;
  com_reference<IWICBitmapEncoder> encoder;
  return make_factory(factory) && SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) &&
         SUCCEEDED(factory->CreateEncoder(container, nullptr, encoder.out())) &&
         SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
         write_frame(factory.get(), encoder.get(), picture, cancel) && SUCCEEDED(encoder->Commit()) &&
         stream_bytes(stream.get(), bytes);
}
