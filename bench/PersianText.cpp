// Throughput of the display conversion on real Persian sentences, next to FriBidi's logical-to-visual
// reordering with Arabic shaping on the same text. Characters are code points (the corpus is all in the
// Basic Multilingual Plane, so they are UTF-16 units too). Goal: at least three times FriBidi.
#include "text/PersianChar.h"
#include "text/Utf.h"

#include <benchmark/benchmark.h>
#include <fribidi.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Proverbs, classical verse, hints and dialogue of the game's kind, and everyday sentences, with
// numbers, diacritics and zero-width non-joiners as real text has them.
constexpr std::string_view CorpusText = R"corpus(
دست بالای دست بسیار است.
قطره قطره جمع گردد، وانگهی دریا شود.
از تو حرکت، از خدا برکت.
هر که بامش بیش، برفش بیشتر.
جوینده یابنده است.
مار گزیده از ریسمان سیاه و سفید می‌ترسد.
تا تنور گرم است باید نان را چسباند.
شنیدن کی بود مانند دیدن.
آب که از سر گذشت، چه یک وجب چه صد وجب.
هر چه کنی به خود کنی، گر همه نیک و بد کنی.
کبوتر با کبوتر، باز با باز، کند همجنس با همجنس پرواز.
یک دست صدا ندارد.
عاقبت گرگ‌زاده گرگ شود.
سحرخیز باش تا کامروا باشی.
ماهی را هر وقت از آب بگیری تازه است.
نابرده رنج گنج میسر نمی‌شود.
گر صبر کنی ز غوره حلوا سازی.
هر گردی گردو نیست.
صبر تلخ است ولیکن بر شیرین دارد.
از کوزه همان برون تراود که در اوست.
دیوار موش دارد، موش هم گوش دارد.
خواستن توانستن است.
سنگ بزرگ علامت نزدن است.
زبان سرخ سر سبز می‌دهد بر باد.
کار از محکم‌کاری عیب نمی‌کند.
هر کسی را بهر کاری ساختند.
دوری و دوستی.
یک سوزن به خودت بزن، یک جوالدوز به مردم.
شتر دیدی، ندیدی.
به هر کجا که روی آسمان همین رنگ است.
آشپز که دو تا شد، آش یا شور است یا بی‌نمک.
کوه به کوه نمی‌رسد، آدم به آدم می‌رسد.
تخم مرغ دزد، شتر دزد می‌شود.
هیچ گلی بی‌خار نیست.
مهمان حبیب خداست.
با یک گل بهار نمی‌شود.
هر که طاووس خواهد جور هندوستان کشد.
زیره به کرمان بردن کار عاقلان نیست.
چاه مکن بهر کسی، اول خودت دوم کسی.
نوشدارو پس از مرگ سهراب.
توانا بود هر که دانا بود، ز دانش دل پیر برنا بود.
بنی آدم اعضای یکدیگرند، که در آفرینش ز یک گوهرند.
چو عضوی به درد آورد روزگار، دگر عضوها را نماند قرار.
تو کز محنت دیگران بی‌غمی، نشاید که نامت نهند آدمی.
بشنو این نی چون شکایت می‌کند، از جدایی‌ها حکایت می‌کند.
هر کسی کو دور ماند از اصل خویش، باز جوید روزگار وصل خویش.
الا یا ایها الساقی ادر کاسا و ناولها، که عشق آسان نمود اول ولی افتاد مشکل‌ها.
یوسف گم گشته بازآید به کنعان غم مخور، کلبه احزان شود روزی گلستان غم مخور.
اگر آن ترک شیرازی به دست آرد دل ما را، به خال هندویش بخشم سمرقند و بخارا را.
ابر و باد و مه و خورشید و فلک در کارند، تا تو نانی به کف آری و به غفلت نخوری.
این قافله عمر عجب می‌گذرد، دریاب دمی که با طرب می‌گذرد.
از دی که گذشت هیچ از او یاد مکن، فردا که نیامده است فریاد مکن.
بیا تا گل برافشانیم و می در ساغر اندازیم، فلک را سقف بشکافیم و طرحی نو دراندازیم.
دوش دیدم که ملائک در میخانه زدند، گل آدم بسرشتند و به پیمانه زدند.
دل می‌رود ز دستم صاحب‌دلان خدا را، دردا که راز پنهان خواهد شد آشکارا.
بسی رنج بردم در این سال سی، عجم زنده کردم بدین پارسی.
چو ایران نباشد تن من مباد، بدین بوم و بر زنده یک تن مباد.
سال‌ها دل طلب جام جم از ما می‌کرد، آنچه خود داشت ز بیگانه تمنا می‌کرد.
میازار موری که دانه‌کش است، که جان دارد و جان شیرین خوش است.
ز گهواره تا گور دانش بجوی.
درخت دوستی بنشان که کام دل به بار آرد، نهال دشمنی برکن که رنج بی‌شمار آرد.
آسایش دو گیتی تفسیر این دو حرف است، با دوستان مروت، با دشمنان مدارا.
هر آن کس که دندان دهد نان دهد.
چنین است رسم سرای درشت، گهی پشت زین و گهی زین به پشت.
برو کار می‌کن مگو چیست کار، که سرمایه جاودانی است کار.
به نام خداوند جان و خرد، کزین برتر اندیشه برنگذرد.
من آن نیم که به جور از وفای تو برگردم.
گفتم که روی خوبت از من چرا نهان است.
ای ساربان آهسته ران کآرام جانم می‌رود.
به کتاب روی میز نگاه کن؛ شاید راهنمایی در آن باشد.
صدای دکمه سوم را یک بار دیگر گوش بده.
کلمه‌ای که دنبالش هستی پنج حرف دارد.
این اتاق پر از ساعت‌های قدیمی است.
تلویزیون روشن شد و تورنیک شروع به خندیدن کرد.
در قفل است؛ اول باید رمز را پیدا کنی.
با 20 سکه می‌توانی راهنمای دوم را بخری.
لامپ حرف یکی از حروف کلمه را نشان می‌دهد.
بمب حروف، حرف‌های اضافه را از صفحه‌کلید پاک می‌کند.
آفرین! مرحله 12 را با موفقیت تمام کردی.
هنوز 3 مرحله تا پایان اتاق باقی مانده است.
نه، این کلمه درست نیست. دوباره فکر کن!
فکر می‌کنی می‌توانی از این اتاق فرار کنی؟
من تمام شب منتظر تو بودم.
تابلوی روی دیوار را بزرگ کن و دقیق نگاه کن.
رنگ پرده‌ها با رنگ فرش هماهنگ است.
گلدان کنار پنجره چیزی را پنهان کرده است.
تو هرگز حدس نمی‌زنی که جواب چیست!
ساعت دیواری دقیقا ساعت 7:45 را نشان می‌دهد.
این بار جایزه‌ات 50 سکه است.
تورنیک بزرگ امشب برنامه ویژه‌ای دارد.
اخبار فوری: بازیکن باز هم در اتاق گیر افتاد!
هر دکمه صدای یکی از حیوانات را پخش می‌کند.
عدد روی تقویم را با عدد روی ساعت جمع کن.
جواب این معما اسم یک میوه است.
چراغ مطالعه فقط وقتی روشن می‌شود که پرده بسته باشد.
کتاب را ورق بزن؛ صفحه آخر سفید نیست.
بوی قهوه از آشپزخانه می‌آید.
کسی پشت در منتظر است.
یک تکه کاغذ زیر فرش افتاده است.
نقشه قدیمی روی میز راه خروج را نشان می‌دهد.
اگر خسته شدی، کمی استراحت کن و برگرد.
به خانه خوش آمدی، دوست من!
ما از اول می‌دانستیم که تو موفق می‌شوی.
این راز را به هیچ کس نگو.
تو باید کلید را قبل از غروب پیدا کنی.
امروز هوا آفتابی و کمی سرد است.
فردا صبح زود به کتابخانه می‌روم.
خواهرم در دانشگاه تهران پزشکی می‌خواند.
لطفا چراغ را خاموش کن.
قیمت این کتاب 120000 ریال است.
قطار ساعت 8:30 از ایستگاه حرکت می‌کند.
پدربزرگم هر روز در پارک قدم می‌زند.
بچه‌ها در حیاط مدرسه فوتبال بازی می‌کنند.
مادرم بهترین قورمه‌سبزی دنیا را می‌پزد.
دیروز باران شدیدی بارید و خیابان‌ها پر از آب شد.
کتابی که به من دادی را دو بار خواندم.
برادرم تازه رانندگی یاد گرفته است.
این رستوران غذاهای محلی شمال را سرو می‌کند.
شب یلدا طولانی‌ترین شب سال است.
در فصل بهار درختان شکوفه می‌دهند.
نوروز جشن آغاز سال نو است.
سفره هفت‌سین را کنار پنجره چیدیم.
سیزده‌به‌در همه به طبیعت می‌رویم.
چای تازه‌دم با نبات می‌چسبد.
همسایه ما یک گربه سفید و بازیگوش دارد.
کوه دماوند بلندترین قله ایران است.
دریای خزر بزرگ‌ترین دریاچه جهان است.
اصفهان را نصف جهان می‌نامند.
شیراز شهر شعر و گل و بلبل است.
تبریز در شمال غرب ایران قرار دارد.
کاشان به گلاب و فرش‌هایش مشهور است.
یزد شهر بادگیرها و قنات‌هاست.
مشهد هر سال میلیون‌ها مسافر دارد.
کرمان در حاشیه کویر لوت است.
رشت شهر باران و غذاهای خوشمزه است.
همدان یکی از کهن‌ترین شهرهای جهان است.
لطفا شماره تلفن خود را وارد کنید.
رمز عبور باید دست‌کم 8 کاراکتر داشته باشد.
ارسال پیام با موفقیت انجام شد.
اتصال به اینترنت برقرار نیست.
آیا از حذف این فایل اطمینان دارید؟
تغییرات شما ذخیره شد.
نسخه جدید برنامه آماده نصب است.
برای ادامه، دکمه تایید را بزنید.
حجم فایل بیش از 25 مگابایت است.
تخفیف 30% فقط تا پایان هفته.
جلسه بعدی روز شنبه ساعت 10 برگزار می‌شود.
دمای هوا امروز به 35 درجه رسید.
سال 1402 برای ما سال پرکاری بود.
او در سال 1370 در شیراز به دنیا آمد.
این پل بیش از 400 سال قدمت دارد.
جمعیت تهران بیش از 9 میلیون نفر است.
کتابخانه ملی بیش از 2000000 جلد کتاب دارد.
قیمت طلا امروز 2.5 درصد بالا رفت.
شماره صفحه 45 را باز کنید.
تیم ما با نتیجه 3-1 برنده شد.
هر کیلو سیب 45000 تومان است.
ساعت کاری از 9 تا 17 است.
یک کیلومتر برابر 1000 متر است.
برای رسیدن به فرودگاه 40 دقیقه وقت لازم است.
این آپارتمان 85 متر مربع مساحت دارد.
نمره‌اش در امتحان ریاضی 19.5 شد.
ماه رمضان امسال 30 روز بود.
او هر روز ۵ کیلومتر می‌دود.
سال ۱۴۰۳ سال خوبی برای کشاورزان بود.
کلاس ما ۲۴ دانش‌آموز دارد.
ساعت ۶ صبح بیدار شدم.
کتاب را در ۳ روز تمام کردم.
دانش بهتر از ثروت است.
علم چراغ راه است.
وقت طلاست.
سلامتی بزرگ‌ترین نعمت است.
دوست آن باشد که گیرد دست دوست، در پریشان‌حالی و درماندگی.
هرگز دیر نیست که چیز تازه‌ای یاد بگیری.
کتاب خواندن پنجره‌ای به جهان‌های تازه است.
با مهربانی می‌توان هر دری را گشود.
امید هیچ‌وقت از دل آدم بیرون نمی‌رود.
زندگی مثل دوچرخه‌سواری است؛ برای حفظ تعادل باید حرکت کنی.
کسی که می‌پرسد، یک لحظه نادان است و کسی که نمی‌پرسد، یک عمر.
بهترین زمان برای کاشتن درخت بیست سال پیش بود؛ زمان بعدی همین حالاست.
اول فکر کن، بعد حرف بزن.
از اشتباه نترس؛ از تکرار آن بترس.
هر روز یک فرصت تازه است.
آرام برو ولی همیشه برو.
شادی را با دیگران قسمت کن تا دو برابر شود.
پیروزی از آن کسی است که تسلیم نمی‌شود.
دلیل موفقیت ما کار گروهی بود.
مُحَمَّد کتابش را به مدرسه آورد.
خُدا نگهدارت باشد.
سَلامٌ عَلَیکُم.
حَتماً فردا به دیدنت می‌آیم.
اِنشاءَالله سفر خوبی داشته باشی.
لطفاً آرام‌تر صحبت کنید.
تقریباً همه چیز آماده است.
واقعاً از دیدنت خوشحالم.
قَلَم را روی کاغذ گذاشت و نوشت.
بَرف سفید همه جا را پوشانده بود.
گُل سُرخ را به مادرش هدیه داد.
امروز صبح یک پرنده کوچک روی بالکن ما نشست.
صدای باران روی شیشه آرامش‌بخش است.
بوی نان تازه تمام کوچه را پر کرده بود.
ماه پشت ابرها پنهان شد.
ستاره‌ها در آسمان کویر خیلی روشن‌ترند.
رودخانه از میان دره می‌گذرد.
کودکان با شوق به دنبال پروانه‌ها می‌دویدند.
باد پاییزی برگ‌های زرد را با خود می‌برد.
قایق کوچکی روی دریاچه آرام پیش می‌رفت.
چراغ‌های شهر یکی یکی روشن شدند.
پیرمرد با حوصله به حرف‌های نوه‌اش گوش داد.
خانه مادربزرگ همیشه بوی گلاب می‌دهد.
در کوچه باغ‌های قدیمی قدم زدیم.
او با صدای بلند شعر حافظ را خواند.
معلم از دانش‌آموزان خواست که انشا بنویسند.
پسرک کلاهش را در باد گم کرد.
دخترک با عروسکش در حیاط بازی می‌کرد.
سگ نگهبان به غریبه‌ها پارس می‌کرد.
اسب سفید در دشت سبز می‌تاخت.
کاروان شتر آرام در کویر پیش می‌رفت.
کشاورز از صبح زود در مزرعه کار می‌کرد.
نانوا نان‌های داغ را از تنور بیرون آورد.
خیاط لباس عروس را با دقت دوخت.
نقاش منظره غروب را روی بوم کشید.
نوازنده سه‌تار قطعه‌ای غمگین نواخت.
کتاب‌فروشی سر کوچه تعطیل شده است.
اتوبوس شماره 15 به میدان آزادی می‌رود.
بلیت سینما را از قبل خریده بودیم.
فیلم دیشب خیلی هیجان‌انگیز بود.
بازی فوتبال به وقت اضافه کشید.
برای امتحان فردا باید تمام شب درس بخوانم.
ببخشید، نزدیک‌ترین داروخانه کجاست؟
می‌شود لطفا کمی آهسته‌تر صحبت کنید؟
این پیراهن را در اندازه بزرگ‌تر دارید؟
صورت‌حساب را لطفا بیاورید.
از آشنایی با شما خوشبختم.
حال شما چطور است؟
خیلی ممنون، لطف دارید.
ببخشید که دیر کردم؛ ترافیک سنگین بود.
فردا با هم به کوه برویم؟
تولدت مبارک! صد سال به این سال‌ها.
سال نو مبارک و هر روزتان نوروز.
دلم برای همه‌تان تنگ شده است.
به امید دیدار دوباره.
این همه راه را برای دیدن تو آمدم.
هیچ کس نمی‌داند فردا چه می‌شود.
گاهی سکوت بهترین جواب است.
راز این اتاق در همان نگاه اول پیداست.
کلید زیر گلدان سوم است، ولی این را از من نشنیدی.
تورنیک گفت که این مرحله آسان است، اما دروغ گفت.
ساعت را نگاه کن؛ عقربه‌ها به کدام حرف اشاره می‌کنند؟
حروف روی دیوار را از راست به چپ بخوان.
رنگ‌ها را به ترتیب رنگین‌کمان کنار هم بگذار.
دو کلمه اول کتاب را با هم ترکیب کن.
جواب، نام شهری است که در این اتاق پنهان شده است.
)corpus";

// One text held three ways, a vector for each input type the benchmarks feed. Element i is the
// same line in all three, and no element is empty, because GetCorpus appends to the three together
// and skips blank lines.
struct Corpus {
    std::vector<std::string> Utf8;
    std::vector<std::u16string> Utf16;
    std::vector<std::vector<FriBidiChar>> Utf32;
    // UTF-16 units summed over all lines, line breaks left out. Every benchmark here counts its
    // work with this one number, the UTF-8 one included, so their rates compare directly.
    std::int64_t Characters = 0;
    // In UTF-16 units, which is also the code point count for this corpus. FriBidiShaper sizes its
    // buffers by it, so it has to cover every line of Utf32.
    std::size_t LongestLine = 0;
};

// Built on the first call and kept until the program ends, so the reference stays valid for any
// benchmark. Callers fetch it before their timing loop, which keeps the splitting and converting
// out of the measured time.
const Corpus& GetCorpus() {
    static const Corpus corpus = [] {
        Corpus c;
        std::size_t begin = 0;
        // The raw string opens with a line break, so the first pass finds end = 0 = begin and
        // stores nothing. The second starts at byte 1, finds the next break at byte 44 and takes
        // the 43 bytes between: 24 characters, of which 19 are two-byte letters and 5 are spaces
        // and the full stop.
        while (begin < CorpusText.size()) {
            std::size_t end = CorpusText.find('\n', begin);
            // Covers a text whose last line has no break after it: the line then runs to the end
            // of the text, and begin = end + 1 below goes past the size and ends the loop.
            if (end == std::string_view::npos) {
                end = CorpusText.size();
            }
            // Drops empty lines, such as the one before the first sentence, so no converter is
            // timed on a call with nothing to do.
            if (end > begin) {
                const std::string_view line = CorpusText.substr(begin, end - begin);
                std::u16string units = *Utf8ToUtf16(line);
                c.Utf8.emplace_back(line);
                // Widens each UTF-16 unit to one 32-bit FriBidiChar. That gives true code points
                // only while the corpus has no surrogate pairs; a character such as an emoji would
                // arrive here as two separate halves, and FriBidi would be measured on different
                // text.
                c.Utf32.emplace_back(units.begin(), units.end());
                c.Characters += static_cast<std::int64_t>(units.size());
                c.LongestLine = std::max(c.LongestLine, units.size());
                // Moved from last, because the lines above still read the contents and size of
                // units.
                c.Utf16.push_back(std::move(units));
            }
            // Steps over the line break itself; starting at end would find the same break again
            // and never advance.
            begin = end + 1;
        }
        return c;
    }();
    return corpus;
}

// FriBidi's own steps of fribidi_log2vis, with shaping asked for explicitly and every buffer made once.
class FriBidiShaper {
public:
    // Gives each buffer one entry per character of the longest line. Run never grows them, so a
    // line passed to it must not be longer than longestLine.
    explicit FriBidiShaper(std::size_t longestLine)
        : _types(longestLine), _brackets(longestLine), _levels(longestLine), _joining(longestLine),
          _visual(longestLine) {}

    // The visual line, or nullptr when FriBidi fails (it can only run out of memory).
    const FriBidiChar* Run(const std::vector<FriBidiChar>& line) {
        // FriBidi takes signed lengths. Only the first length entries of each buffer belong to the
        // current line; those after it may still hold values from an earlier, longer one.
        const auto length = static_cast<FriBidiStrIndex>(line.size());
        // The Arabic flags ask for presentation forms and ligatures. The same set goes to shaping
        // and to reordering, so the two steps work under the same options.
        const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
        // Fixes the paragraph as right to left whatever its first character is. It is passed by
        // address to the level step, which may write back the resolved direction, and then by
        // value to the reordering.
        FriBidiParType direction = FRIBIDI_PAR_RTL;
        // Must come first: the bracket, level, joining and reordering steps all read these types.
        fribidi_get_bidi_types(line.data(), length, _types.data());
        fribidi_get_bracket_types(line.data(), length, _types.data(), _brackets.data());
        // Returns the highest level plus one, so 0 can only mean failure. In a right-to-left
        // paragraph the Persian letters get level 1 and a number such as the 20 in "با 20 سکه"
        // gets level 2, which keeps its digits reading left to right after the line is reversed.
        if (fribidi_get_par_embedding_levels_ex(_types.data(), _brackets.data(), length, &direction, _levels.data()) == 0) {
            return nullptr;
        }
        // Shaping and reordering both work in place, so they get a copy. The corpus line has to
        // stay in logical order because every iteration reads it again.
        std::copy(line.begin(), line.end(), _visual.begin());
        // Fills in how each letter can join by itself; the next call turns that, in the same
        // buffer, into the form its neighbours give it. In "دست" the first letter does not join
        // forward, so it stays isolated, the second becomes initial and the third final.
        fribidi_get_joining_types(line.data(), length, _joining.data());
        fribidi_join_arabic(_types.data(), length, _levels.data(), _joining.data());
        // Replaces the letters in _visual with the forms chosen above. It has to run before the
        // reordering, since _joining and _levels are indexed by logical position and would no
        // longer match the characters afterwards.
        fribidi_shape(flags, _levels.data(), length, _joining.data(), _visual.data());
        // The 0 is the line's offset in its paragraph, as each line is a paragraph of its own. The
        // nullptr declines the map from logical to visual positions, which nothing here uses.
        if (fribidi_reorder_line(flags, _types.data(), length, 0, direction, _levels.data(), _visual.data(), nullptr) == 0) {
            return nullptr;
        }
        // Points into the shaper's own buffer: the next Run overwrites it, and it holds as many
        // entries as the line had, with no terminator.
        return _visual.data();
    }

private:
    // The first four buffers run parallel, one entry per character in logical order. Only _visual
    // changes order, in the last step of Run.
    std::vector<FriBidiCharType> _types;
    std::vector<FriBidiBracketType> _brackets;
    std::vector<FriBidiLevel> _levels;
    std::vector<FriBidiArabicProp> _joining;
    std::vector<FriBidiChar> _visual;
};

// One iteration converts the whole corpus, so a reported time is for all lines together and not
// for one call.
void BM_OskelPersianText(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    const PersianChar converter;
    for (auto _ : state) {
        for (const std::u16string& line : corpus.Utf16) {
            // DoNotOptimize makes the compiler treat the result as used; without it the conversion
            // could be dropped as dead work.
            benchmark::DoNotOptimize(converter.OskelPersianText(std::u16string_view(line)));
        }
    }
    // Makes the library's items per second read as characters per second.
    state.SetItemsProcessed(state.iterations() * corpus.Characters);
}
BENCHMARK(BM_OskelPersianText);

// What a widget pays: UTF-8 in, UTF-8 out.
void BM_OskelPersianTextUtf8(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    const PersianChar converter;
    for (auto _ : state) {
        for (const std::string& line : corpus.Utf8) {
            benchmark::DoNotOptimize(converter.OskelPersianText(std::string_view(line)));
        }
    }
    // Counts characters and not bytes: the first sentence adds 24 here although it is 43 bytes
    // long. Counting bytes would make this rate look higher than the UTF-16 one for the same text.
    state.SetItemsProcessed(state.iterations() * corpus.Characters);
}
BENCHMARK(BM_OskelPersianTextUtf8);

void BM_FriBidi(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    // Made outside the loop, so the allocation of its buffers is not timed.
    FriBidiShaper shaper(corpus.LongestLine);
    for (auto _ : state) {
        for (const std::vector<FriBidiChar>& line : corpus.Utf32) {
            if (shaper.Run(line) == nullptr) {
                state.SkipWithError("FriBidi failed");
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * corpus.Characters);
}
BENCHMARK(BM_FriBidi);

// Both on the corpus in turn within each iteration, so they share the machine's state; Ratio is our
// throughput over FriBidi's.
void BM_RatioToFriBidi(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Corpus& corpus = GetCorpus();
    const PersianChar converter;
    FriBidiShaper shaper(corpus.LongestLine);
    // Both start at zero and add up over all iterations, so the ratio comes from total times and
    // not from an average of separate ratios.
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const std::u16string& line : corpus.Utf16) {
            benchmark::DoNotOptimize(converter.OskelPersianText(std::u16string_view(line)));
        }
        // One reading ends our half and starts FriBidi's, so no time between the two is lost or
        // counted twice.
        const auto middle = Clock::now();
        for (const std::vector<FriBidiChar>& line : corpus.Utf32) {
            if (shaper.Run(line) == nullptr) {
                state.SkipWithError("FriBidi failed");
            }
        }
        ours += middle - start;
        theirs += Clock::now() - middle;
    }
    // Characters each side handled over the whole run. The library's own time for this benchmark
    // covers both halves, so the rates are worked out here from the two separate sums.
    const double characters = static_cast<double>(corpus.Characters) * static_cast<double>(state.iterations());
    const double ourSeconds = std::chrono::duration<double>(ours).count();
    const double theirSeconds = std::chrono::duration<double>(theirs).count();
    // Both sides handle the same characters, so the ratio of throughputs is the inverse ratio of
    // times: 1 s for ours against 3.6 s for FriBidi gives 3.6.
    const double ratio = theirSeconds / ourSeconds;
    state.counters["OursCharsPerSecond"] = characters / ourSeconds;
    state.counters["FriBidiCharsPerSecond"] = characters / theirSeconds;
    state.counters["Ratio"] = ratio;
    // Exactly 3.0 counts as meeting the goal. The outcome is only a label beside the result;
    // falling short does not make the run fail.
    state.SetLabel(ratio >= 3.0 ? "meets the goal of 3x FriBidi" : "BELOW the goal of 3x FriBidi");
}
BENCHMARK(BM_RatioToFriBidi);

} // namespace
