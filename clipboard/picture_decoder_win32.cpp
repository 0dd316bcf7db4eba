// Decoding a picture file's first frame through WIC.
#include "clipboard/picture_decoder_win32.h"

#include <windows.h>
#include <wincodec.h>

#include <cstring>
#include <new>

#include "runtime/holders_win32.h"

namespace {

bool make_factory(com_reference<IWICImagingFactory>& factory) {
  // Creates the imaging factory in-process through COM. Failure makes the picture unreadable.
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out())));
}

bool too_large(UINT width, UINT height) {
  // Sides are checked first: 8192 x 8192 passes the side test, but its 67,108,864 pixels exceed
  // 8192 x 4096, so it is too large. A 6000 x 4000 photo fits.
  return width > largest_picture_side || height > largest_picture_side ||
         std::uint64_t{width} * height > largest_picture_pixels;
}

decode_result copy_first_frame(IWICImagingFactory* factory, IWICBitmapDecoder* decoder,
                               bgra_picture& picture) {
  com_reference<IWICBitmapFrameDecode> frame;
  com_reference<IWICFormatConverter> converter;
  UINT width = 0, height = 0;
  // A zero side is refused, so the pixel buffer below is never empty. Only frame 0 is read, the
  // first frame of a GIF.
  if (FAILED(decoder->GetFrame(0, frame.out())) || FAILED(frame->GetSize(&width, &height)) ||
      width == 0 || height == 0)
    return decode_result::unreadable;
  if (too_large(width, height)) return decode_result::too_large;
  // Whatever the source's pixel format, the converter delivers 32-bit BGRA without dithering.
  if (FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)))
    return decode_result::unreadable;
  // Four bytes a pixel with a stride of width * 4. At the largest allowed size this is 134,217,728
  // bytes, which fits the UINT size passed to CopyPixels.
  std::vector<std::uint8_t> pixels(std::size_t{width} * height * 4);
  HRESULT copied = converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size()),
                                         pixels.data());
  // The codec's own out-of-memory result is kept apart from other failures, so the caller can try
  // again later.
  if (copied == E_OUTOFMEMORY) return decode_result::out_of_memory;
  if (FAILED(copied)) return decode_result::unreadable;
  // picture is only assigned on success; on any failure it stays as it was.
  picture = {width, height, std::move(pixels)};
  return decode_result::decoded;
}

}  // namespace

bool is_png(const std::vector<std::uint8_t>& bytes) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Anything shorter than eight bytes is not a PNG.
  return bytes.size() >= 8 && std::memcmp(bytes.data(), signature, 8) == 0;
}

decode_result decode_picture(const std::vector<std::uint8_t>& bytes, bgra_picture& picture) {
  com_reference<IWICImagingFactory> factory;
  com_reference<IWICStream> stream;
  com_reference<IWICBitmapDecoder> decoder;
  // An empty buffer or one over MAXDWORD is refused, since InitializeFromMemory takes a DWORD
  // size.
  if (bytes.empty() || bytes.size() > MAXDWORD || !make_factory(factory) ||
      FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                              WICDecodeMetadataCacheOnDemand, decoder.out())))
    return decode_result::unreadable;
  // The pixel vector's allocation may throw; that becomes out_of_memory rather than leaving this
  // function.
  try {
    return copy_first_frame(factory.get(), decoder.get(), picture);
  } catch (const std::bad_alloc&) {
    return decode_result::out_of_memory;
  }
}
