#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "TestData.h"
#include "platform/ofImage.h"
#include "platform/ofRenderer.h"

using testdata::TempDataDir;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Corrupt and missing pictures must all end as an empty image with the
// kit's message, never a crash.
struct BadFile {
    const char* name;
    std::string (*contents)(const TempDataDir&);
};

}  // namespace

TEST(KitImage, UnreadableFilesGiveAnEmptyImageAndTheMessage) {
    TempDataDir dir;
    dir.writePng("good.png", testdata::solid(20, 10, ofColor(1, 2, 3, 4)));
    const std::string good = readAll(dir.file("good.png"));
    const BadFile cases[] = {
        {"missing.png", nullptr},
        {"empty.png", [](const TempDataDir&) { return std::string(); }},
        {"text.png", [](const TempDataDir&) { return std::string("not a picture at all"); }},
        // A checksum that does not match, in the header and in the picture data.
        {"bad-header-crc.png",
         [](const TempDataDir& d) {
             std::string bytes = readAll(d.file("good.png"));
             bytes[bytes.find("IHDR") + 17] ^= 0x5a;
             return bytes;
         }},
        {"bad-data-crc.png",
         [](const TempDataDir& d) {
             std::string bytes = readAll(d.file("good.png"));
             bytes[bytes.find("IEND") - 5] ^= 0x5a;  // the last byte before IEND's length
             return bytes;
         }},
        // A text chunk whose header claims 1.7 GB, in a file of a hundred bytes.
        {"huge-chunk.png",
         [](const TempDataDir& d) {
             std::string bytes = readAll(d.file("good.png"));
             bytes.insert(bytes.find("IHDR") + 21, std::string("\x69\x54\x58\x74tEXtkey\0value", 17));
             return bytes;
         }},
    };
    for (const BadFile& c : cases) {
        if (c.contents) dir.writeText(c.name, c.contents(dir));
        ofImage image;
        testing::internal::CaptureStdout();
        // Refused from what the file holds, not after taking what its headers claim.
        EXPECT_FALSE(image.loadImage(c.name));
        EXPECT_EQ(std::string("Couldn't load image from ") + c.name + "\n",
                  testing::internal::GetCapturedStdout());
        EXPECT_EQ(0, image.getTextureReference().getWidth()) << c.name;
        EXPECT_FALSE(image.getTextureReference().isAllocated()) << c.name;
    }
    // Cut off in the middle of the picture data, and cut off in the header.
    for (const std::size_t keep : {good.size() / 2, std::size_t(20)}) {
        dir.writeText("cut.png", good.substr(0, keep));
        ofImage image;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(image.loadImage("cut.png"));
        EXPECT_EQ("Couldn't load image from cut.png\n", testing::internal::GetCapturedStdout());
        EXPECT_FALSE(image.isAllocated());
    }
}

TEST(KitImage, PicturesTooLargeForMemoryAreRefusedBeforeAllocating) {
    TempDataDir dir;
    // A valid 1 by 1 file whose header is then made to claim 16384 by 16384.
    dir.writePng("small.png", testdata::solid(1, 1, ofColor(9, 9, 9)));
    std::string bytes = readAll(dir.file("small.png"));
    const std::size_t ihdr = bytes.find("IHDR");
    ASSERT_NE(std::string::npos, ihdr);
    const unsigned char side[4] = {0, 0, 0x40, 0};
    bytes.replace(ihdr + 4, 4, reinterpret_cast<const char*>(side), 4);
    bytes.replace(ihdr + 8, 4, reinterpret_cast<const char*>(side), 4);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + ihdr), 17);
    const unsigned char crcBytes[4] = {static_cast<unsigned char>(crc >> 24),
                                       static_cast<unsigned char>(crc >> 16),
                                       static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
    bytes.replace(ihdr + 17, 4, reinterpret_cast<const char*>(crcBytes), 4);
    dir.writeText("huge.png", bytes);

    ofImage image;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(image.loadImage("huge.png"));
    EXPECT_EQ("Couldn't load image from huge.png\n", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(image.isAllocated());

    // A size taken from a level file: the picture is left empty, not allocated.
    ASSERT_TRUE(image.loadImage("small.png"));
    image.resize(100000, 100000);
    EXPECT_FALSE(image.isAllocated());
    ofPixels p = testdata::solid(2, 2, ofColor(1, 1, 1));
    p.resize(70000, 70000);
    EXPECT_FALSE(p.isAllocated());
}

TEST(KitImage, EmptyTextureDrawsNothing) {
    ofGetRecordingRenderer().clear();
    ofTexture empty;
    empty.draw(0, 0, 100, 100);
    EXPECT_TRUE(ofGetRecordingRenderer().records.empty());
}

TEST(KitImage, PixelsReadBackAsRgbaWithOpaqueAlphaForRgbFiles) {
    TempDataDir dir;
    // An RGB file without an alpha channel.
    const unsigned char rgb[] = {10, 20, 30, 40, 50, 60};
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = 2;
    img.height = 1;
    img.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&img, dir.file("rgb.png").c_str(), 0, rgb, 0, nullptr));

    ofImage image;
    ASSERT_TRUE(image.loadImage("rgb.png"));
    ofPixels px;
    image.getTextureReference().readToPixels(px);
    ASSERT_EQ(2, px.getWidth());
    EXPECT_EQ(ofColor(10, 20, 30, 255), px.getColor(0, 0));
    EXPECT_EQ(ofColor(40, 50, 60, 255), px.getColor(1, 0));
}

TEST(KitImage, TextureCopiesShareOnePicture) {
    TempDataDir dir;
    dir.writePng("a.png", testdata::solid(8, 4, ofColor(255, 0, 0)));
    ofImage image;
    image.loadImage("a.png");
    ofTexture first = image.getTextureReference();
    ofTexture second = first;
    EXPECT_TRUE(first.sharesWith(second));
    EXPECT_EQ("a.png", second.getName());
    first.clear();
    EXPECT_EQ(8, second.getWidth()) << "the picture lives on in the other copy";
}

// A graphics card double that takes pictures whole or a band of rows at a
// time, noting every row it was handed.
class BandNotingRenderer : public ofRecordingRenderer {
public:
    unsigned int uploadTexture(const ofPixels& pixels) override {
        handed.push_back({++lastId, 0, pixels.getHeight()});
        return lastId;
    }
    unsigned int createTexture(int, int) override { return ++lastId; }
    void uploadRows(unsigned int id, const ofPixels&, int firstRow, int rows) override {
        handed.push_back({id, firstRow, rows});
    }
    void releaseTexture(unsigned int id) override { released.push_back(id); }

    struct Band {
        unsigned int id;
        int firstRow, rows;
        bool operator==(const Band& o) const {
            return id == o.id && firstRow == o.firstRow && rows == o.rows;
        }
    };
    unsigned int lastId = 0;
    std::vector<Band> handed;
    std::vector<unsigned int> released;
};

// A large picture reaches the card in bands, a call each, the last one
// short; a draw before the last band sends the rest at once; a texture
// dropped midway is given back; headless there is nothing to do.
TEST(KitImage, PicturesReachTheCardABandOfRowsACall) {
    BandNotingRenderer card;
    ofSetRenderer(&card);
    ofPixels pixels;
    pixels.allocate(4, 10);
    ofTexture banded;
    banded.loadData(pixels, "banded");
    EXPECT_FALSE(banded.prepareRows(4));
    EXPECT_TRUE(banded.isUploading());
    EXPECT_FALSE(banded.isUploaded());
    EXPECT_FALSE(banded.prepareRows(4));
    EXPECT_TRUE(banded.prepareRows(4));
    EXPECT_TRUE(banded.isUploaded());
    EXPECT_FALSE(banded.isUploading());
    EXPECT_TRUE(banded.prepareRows(4)) << "nothing more to hand over";
    using Band = BandNotingRenderer::Band;
    EXPECT_EQ((std::vector<Band>{{1, 0, 4}, {1, 4, 4}, {1, 8, 2}}), card.handed);
    EXPECT_EQ(1u, banded.getGLId());

    card.handed.clear();
    ofTexture drawnEarly;
    drawnEarly.loadData(pixels, "drawn early");
    EXPECT_FALSE(drawnEarly.prepareRows(3));
    EXPECT_EQ(2u, drawnEarly.getGLId()) << "what a GPU back end asks for as it draws";
    EXPECT_TRUE(drawnEarly.isUploaded());
    EXPECT_EQ((std::vector<Band>{{2, 0, 3}, {2, 3, 7}}), card.handed)
        << "the rest in one go, into the same texture";

    card.handed.clear();
    ofTexture dropped;
    dropped.loadData(pixels, "dropped");
    EXPECT_FALSE(dropped.prepareRows(5));
    dropped.clear();
    EXPECT_EQ((std::vector<unsigned int>{3}), card.released);
    ofSetRenderer(nullptr);

    // The recording renderer makes no textures: nothing is left to do.
    ofTexture headless;
    headless.loadData(pixels, "headless");
    EXPECT_TRUE(headless.prepareRows(4));
    EXPECT_FALSE(headless.isUploaded());
    EXPECT_FALSE(headless.isUploading());
}

TEST(KitPixels, ResizeIsNearestNeighbour) {
    ofPixels p;
    p.allocate(4, 1);
    for (int x = 0; x < 4; ++x) p.setColor(x, 0, ofColor(x * 10, 0, 0, 255));
    struct Case {
        int width;
        std::vector<int> reds;
    };
    const Case cases[] = {
        {2, {0, 20}},
        {3, {0, 10, 20}},
        {8, {0, 0, 10, 10, 20, 20, 30, 30}},
        {1, {0}},
    };
    for (const Case& c : cases) {
        ofPixels q = p;
        q.resize(c.width, 2);
        ASSERT_EQ(c.width, q.getWidth());
        ASSERT_EQ(2, q.getHeight());
        for (int x = 0; x < c.width; ++x) {
            EXPECT_EQ(c.reds[x], q.getColor(x, 0).r) << "width " << c.width << " x " << x;
            EXPECT_EQ(c.reds[x], q.getColor(x, 1).r);
        }
    }
}

TEST(KitImage, FilteredResizeKeepsTransparentEdgesClean) {
    TempDataDir dir;
    ofPixels p = testdata::solid(64, 64, ofColor(0, 0, 0, 0));
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) p.setColor(x, y, ofColor(255, 255, 255, 255));
    dir.writePng("square.png", p);
    ofImage image;
    image.loadImage("square.png");
    image.resize(16, 16);
    const ofPixels& out = image.getPixelsRef();
    ASSERT_EQ(16, out.getWidth());
    EXPECT_EQ(0, out.getColor(0, 0).a);
    EXPECT_EQ(ofColor(255, 255, 255, 255), out.getColor(8, 8));
    // Half-covered edge pixels stay white rather than darkening.
    for (int x = 0; x < 16; ++x)
        if (out.getColor(x, 8).a > 0) {
            EXPECT_GT(out.getColor(x, 8).r, 240) << x;
        }
}

// Pictures decoded ahead on the second core load as they would without it:
// the same pixels, and the message for a missing file when it is loaded.
TEST(KitImage, PrefetchedPicturesLoadAsBefore) {
    TempDataDir dir;
    ofPixels picture = testdata::solid(3, 2, ofColor(10, 20, 30, 40));
    picture.setColor(2, 1, ofColor(200, 100, 50, 255));
    dir.writePng("a.png", picture);
    dir.writePng("b.png", testdata::solid(1, 1, ofColor(1, 2, 3, 4)));
    ofPrefetchImages({"missing.png", "a.png", "b.png", "a.png"});

    ofImage image;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(image.loadImage("missing.png"));
    EXPECT_TRUE(image.loadImage("a.png"));
    EXPECT_EQ("Couldn't load image from missing.png\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(3, image.getPixelsRef().getWidth());
    EXPECT_EQ(ofColor(200, 100, 50, 255), image.getPixelsRef().getColor(2, 1));
    // Taken once: a second load reads the file again.
    EXPECT_TRUE(image.loadImage("a.png"));
    EXPECT_EQ(ofColor(10, 20, 30, 40), image.getPixelsRef().getColor(0, 0));

    ofClearPrefetchedImages();
    EXPECT_TRUE(image.loadImage("b.png")) << "a cleared picture is read as usual";
    EXPECT_EQ(ofColor(1, 2, 3, 4), image.getPixelsRef().getColor(0, 0));
}

// Sizes come from level files and pictures from disk: every combination ends
// quickly with exactly the asked size or, outside the kit's limits, an empty
// picture. Long thin pictures and large reductions once took minutes in the
// filtered resampler.
TEST(KitImage, ResizesOfEveryShapeEndQuicklyWithTheAskedSizeOrNothing) {
    struct Case {
        int fromWidth, fromHeight, width, height;
        bool kept;
    };
    const Case cases[] = {
        {100000, 1, 100000, 8, true},
        {100000, 1, 99999, 1, true},
        {100000, 1, 1, 1, true},
        {100000, 1, 4096, 2, true},
        {3, 100000, 1, 100000, true},
        {2048, 2048, 1, 1, true},
        {2048, 2048, 3, 700, true},
        {20, 10, 4096, 3, true},
        {20, 10, 4097, 3, true},
        {20, 10, 4097, 4096, false},
        {20, 10, 0, 5, false},
        {20, 10, 5, -1, false},
        {20, 10, INT_MIN, INT_MIN, false},
        {20, 10, INT_MAX, INT_MAX, false},
        {20, 10, INT_MAX, 1, false},
        {20, 10, 100000, 100000, false},
    };
    const ofColor colour(40, 160, 220, 255);
    TempDataDir dir;
    std::map<std::pair<int, int>, std::string> files;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) + ".png";
        if (files.emplace(std::make_pair(c.fromWidth, c.fromHeight), name).second)
            dir.writePng(name, testdata::solid(c.fromWidth, c.fromHeight, colour));

        ofImage image;
        ASSERT_TRUE(image.loadImage(name)) << name;
        ofPixels nearest = image.getPixelsRef();
        image.resize(c.width, c.height);
        nearest.resize(c.width, c.height);
        const std::string what = name + " to " + std::to_string(c.width) + "x" + std::to_string(c.height);
        for (const ofPixels* p : {&image.getPixelsRef(), static_cast<const ofPixels*>(&nearest)}) {
            ASSERT_EQ(c.kept, p->isAllocated()) << what;
            if (!c.kept) continue;
            EXPECT_EQ(c.width, p->getWidth()) << what;
            EXPECT_EQ(c.height, p->getHeight()) << what;
            const ofColor middle = p->getColor(c.width / 2, c.height / 2);
            EXPECT_NEAR(colour.g, middle.g, 1) << what;
            EXPECT_EQ(255, middle.a) << what;
        }
    }
}
