// Prints the reference table of decimal and date-time results that
// tests/foundation/values/DecimalTest.cpp and DateTimeTest.cpp check line by line. Every operand is built at run time (from bits or text),
// so the compiler folds nothing and every result comes from the runtime's own System.Decimal and
// System.DateTime. See README.md for how to run it.
//
// Line format: fields separated by one TAB; the first field names the operation. Decimals are written
// as their exact digits with the scale kept ("2.50") and a leading '-' whenever the sign bit is set
// (so a negative zero is "-0.00"). Errors are OVERFLOW, DIVZERO, FORMAT, RANGE, INVALID.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Numerics;
using System.Text;

static class Generate
{
    static ulong state = 0x9E3779B97F4A7C15UL;

    static ulong Next()
    {
        // xorshift64*: fixed here so that the table can be regenerated identically.
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1DUL;
    }

    static int Below(int n) { return (int)(Next() % (ulong)n); }

    static readonly CultureInfo Inv = CultureInfo.InvariantCulture;
    static readonly StringBuilder Out = new StringBuilder();

    static void Line(params string[] fields) { Out.Append(string.Join("\t", fields)).Append('\n'); }

    static string D(decimal d)
    {
        int[] b = decimal.GetBits(d);
        bool neg = (b[3] & unchecked((int)0x80000000)) != 0;
        byte scale = (byte)((b[3] >> 16) & 0xFF);
        decimal abs = new decimal(b[0], b[1], b[2], false, scale);
        return (neg ? "-" : "") + abs.ToString(Inv);
    }

    static decimal Make(int bits, int scale, bool neg)
    {
        ulong lo64 = bits >= 64 ? Next() : bits == 0 ? 0 : Next() & ((1UL << bits) - 1);
        uint hi = bits > 64 ? (uint)(Next() & ((1UL << (bits - 64)) - 1)) : 0;
        if (bits > 0 && bits <= 64) lo64 |= 1UL << (bits - 1);
        if (bits > 64) hi |= 1u << (bits - 65);
        return new decimal((int)(uint)lo64, (int)(uint)(lo64 >> 32), (int)hi, neg, (byte)scale);
    }

    static readonly string[] Special =
    {
        "0", "0.0", "0.00", "1", "1.0", "1.00", "2", "2.5", "2.50", "3", "7", "10", "0.1", "0.5", "0.3333333333333333333333333333",
        "0.0000000000000000000000000001", "0.0000000000000000000000000005", "1.0000000000000000000000000000",
        "79228162514264337593543950335", "7922816251426433759354395033.5", "7.9228162514264337593543950335",
        "39614081257132168796771975167", "39614081257132168796771975168", "18446744073709551615", "18446744073709551616",
        "4294967295", "4294967296", "1000000000", "999999999999999999999999999", "9999999999999999999999999999",
        "12345678901234567890.123456789", "0.9999999999999999999999999999", "100", "1000000", "123.456", "1.5", "3.5",
        "0.05", "0.15", "0.25", "2.345", "99.995", "1E-20", "0.000001", "5000000000000000000000000000",
        "79228162514264337593543950334", "26409387504754779197847983445", "4611686018427387904",
    };

    static List<decimal> specials = new List<decimal>();

    static decimal Random()
    {
        int pick = Below(10);
        if (pick == 0)
        {
            decimal s = specials[Below(specials.Count)];
            return Below(2) == 0 ? s : -s;
        }
        int bits;
        int kind = Below(4);
        if (kind == 0) bits = Below(33);
        else if (kind == 1) bits = 33 + Below(32);
        else if (kind == 2) bits = 65 + Below(32);
        else bits = 90 + Below(7);
        int scale = Below(3) == 0 ? Below(5) : Below(29);
        return Make(bits, scale, Below(2) == 0);
    }

    delegate decimal Op(decimal a, decimal b);

    static string Try(Func<decimal> f)
    {
        try { return D(f()); }
        catch (OverflowException) { return "OVERFLOW"; }
        catch (DivideByZeroException) { return "DIVZERO"; }
    }

    // Scales the number of random cases (1 for the committed table; larger for a local stress run).
    static int Repeat = 1;

    static void Binary(string name, Op op, int count, Func<decimal> left, Func<decimal> right)
    {
        count *= Repeat;
        foreach (decimal a in specials)
            foreach (decimal b in new[] { specials[Below(specials.Count)], -specials[Below(specials.Count)] })
                Line(name, D(a), D(b), Try(() => op(a, b)));
        for (int i = 0; i < count; i++)
        {
            decimal a = left(), b = right();
            Line(name, D(a), D(b), Try(() => op(a, b)));
        }
    }

    static decimal SameScaleAs(decimal a)
    {
        int scale = (decimal.GetBits(a)[3] >> 16) & 0xFF;
        return Make(Below(97), scale, Below(2) == 0);
    }

    // The runtime's remainder is computed through a division and is wrong in rare cases (for example
    // 79228162514264337593543950335 % 1.0000000000000000000000000000 gives 0.2774...). The table keeps
    // the exact remainder, checked here with big integers, and notes each line where the runtime differs.
    static decimal ExactRemainder(decimal a, decimal b)
    {
        decimal runtime = a % b;
        int[] ab = decimal.GetBits(a), bb = decimal.GetBits(b);
        int sa = (ab[3] >> 16) & 0xFF, sb = (bb[3] >> 16) & 0xFF, scale = Math.Max(sa, sb);
        bool neg = ab[3] < 0;
        BigInteger x = Coefficient(ab) * BigInteger.Pow(10, scale - sa);
        BigInteger y = Coefficient(bb) * BigInteger.Pow(10, scale - sb);
        decimal exact;
        if (x.IsZero || x < y) exact = a;
        else
        {
            BigInteger r = BigInteger.Remainder(x, y);
            byte[] bytes = new byte[13];
            byte[] rb = r.ToByteArray();
            Array.Copy(rb, bytes, Math.Min(rb.Length, 13));
            exact = new decimal(BitConverter.ToInt32(bytes, 0), BitConverter.ToInt32(bytes, 4), BitConverter.ToInt32(bytes, 8), neg, (byte)scale);
        }
        if (D(exact) != D(runtime)) Out.Append("# the runtime answers " + D(runtime) + " for the next line\n");
        return exact;
    }

    static BigInteger Coefficient(int[] bits)
    {
        return ((BigInteger)(uint)bits[2] << 64) | ((BigInteger)(uint)bits[1] << 32) | (uint)bits[0];
    }

    static string FloatText(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8"); }
    static string DoubleText(double d) { return BitConverter.DoubleToInt64Bits(d).ToString("X16"); }

    static void Decimals()
    {
        foreach (string s in Special) specials.Add(decimal.Parse(s, NumberStyles.Float, Inv));
        specials.Add(decimal.MaxValue);
        specials.Add(decimal.MinValue);
        specials.Add(new decimal(0, 0, 0, true, 2));   // negative zero with a scale
        specials.Add(new decimal(0, 0, 0, false, 28));

        Binary("add", (a, b) => a + b, 1500, Random, Random);
        for (int i = 0; i < 400; i++) { decimal a = Random(); decimal b = SameScaleAs(a); Line("add", D(a), D(b), Try(() => a + b)); }
        Binary("sub", (a, b) => a - b, 1500, Random, Random);
        for (int i = 0; i < 400; i++) { decimal a = Random(); decimal b = SameScaleAs(a); Line("sub", D(a), D(b), Try(() => a - b)); }
        Binary("mul", (a, b) => a * b, 2500, Random, Random);
        Binary("div", (a, b) => a / b, 2500, Random, Random);
        Binary("mod", ExactRemainder, 1000, Random, Random);

        // Zeros of every sign and scale against each other and against small values: the sign and
        // scale of a zero result follow the order in which the runtime aligns the operands.
        var zeros = new List<decimal>();
        foreach (string s in new[] { "0", "0.0", "0.00", "0.0000000000000000000000000000", "1", "0.01", "123456789012345678901234.5" })
            foreach (bool neg in new[] { false, true })
            {
                int[] b = decimal.GetBits(decimal.Parse(s, Inv));
                zeros.Add(new decimal(b[0], b[1], b[2], neg, (byte)((b[3] >> 16) & 0xFF)));
            }
        foreach (decimal a in zeros)
            foreach (decimal b in zeros)
            {
                Line("add", D(a), D(b), Try(() => a + b));
                Line("sub", D(a), D(b), Try(() => a - b));
                Line("mul", D(a), D(b), Try(() => a * b));
                Line("div", D(a), D(b), Try(() => a / b));
                Line("mod", D(a), D(b), Try(() => ExactRemainder(a, b)));
            }

        // Results that fall exactly halfway between two representable values (ties go to even).
        string[][] ties =
        {
            new[] { "79228162514264337593543950335", "2" }, new[] { "79228162514264337593543950333", "2" },
            new[] { "79228162514264337593543950331", "2" }, new[] { "-79228162514264337593543950335", "2" },
            new[] { "0.0000000000000000000000000005", "10" }, new[] { "0.0000000000000000000000000015", "10" },
            new[] { "0.0000000000000000000000000025", "-10" }, new[] { "10000000000000000000000000001", "2" },
            new[] { "10000000000000000000000000003", "0.2" }, new[] { "1.0000000000000000000000000001", "2" },
            new[] { "3", "0.0000000000000000000000000002" }, new[] { "7922816251426433759354395033.5", "0.1" },
        };
        foreach (string[] t in ties)
        {
            decimal a = decimal.Parse(t[0], Inv), b = decimal.Parse(t[1], Inv);
            Line("div", D(a), D(b), Try(() => a / b));
            Line("mul", D(a), D(b), Try(() => a * b));
            Line("mul", D(a), D(1 / b), Try(() => a * (1 / b)));
        }
        foreach (string[] t in new[] { new[] { "10000000000000000000000000000", "0.5" }, new[] { "10000000000000000000000000000", "1.5" },
            new[] { "10000000000000000000000000001", "0.5" }, new[] { "-10000000000000000000000000000", "-2.5" },
            new[] { "79228162514264337593543950334", "0.5" }, new[] { "7922816251426433759354395033", "0.45" },
            new[] { "1000000000000000000000000000.5", "0.00000000000000000000000000005" } })
        {
            decimal a = decimal.Parse(t[0], NumberStyles.Float, Inv), b = decimal.Parse(t[1], NumberStyles.Float, Inv);
            Line("add", D(a), D(b), Try(() => a + b));
            Line("sub", D(a), D(-b), Try(() => a - (-b)));
        }

        foreach (decimal a in specials) Line("cmp", D(a), D(-a), a.CompareTo(-a).ToString(Inv));
        for (int i = 0; i < 800; i++)
        {
            decimal a = Random();
            decimal b = Below(3) == 0 ? a * 1.000m : Random();
            if (Below(4) == 0) b = new decimal(decimal.GetBits(a)[0], decimal.GetBits(a)[1], decimal.GetBits(a)[2], a < 0, (byte)((decimal.GetBits(a)[3] >> 16) & 0xFF));
            Line("cmp", D(a), D(b), Math.Sign(a.CompareTo(b)).ToString(Inv));
        }

        string[] roundInputs = { "2.5", "3.5", "-2.5", "-3.5", "2.345", "2.355", "-2.345", "2.5000", "0.5", "-0.5", "0.4", "-0.4",
            "1.05", "1.15", "1.25", "1.35", "0.0000000000000000000000000005", "79228162514264337593543950335", "7922816251426433759354395033.5",
            "7.9228162514264337593543950335", "99.995", "-99.995", "0.00", "-0.00", "123.4500" };
        foreach (string s in roundInputs)
        {
            decimal v = decimal.Parse(s, NumberStyles.Float, Inv);
            for (int dec = 0; dec <= 4; dec++)
            {
                Line("round", D(v), dec.ToString(Inv), "even", D(decimal.Round(v, dec, MidpointRounding.ToEven)));
                Line("round", D(v), dec.ToString(Inv), "away", D(decimal.Round(v, dec, MidpointRounding.AwayFromZero)));
            }
            Line("floor", D(v), D(decimal.Floor(v)));
            Line("ceiling", D(v), D(decimal.Ceiling(v)));
            Line("truncate", D(v), D(decimal.Truncate(v)));
        }
        for (int i = 0; i < 1200; i++)
        {
            decimal v = Random();
            int dec = Below(29);
            string mode = Below(2) == 0 ? "even" : "away";
            decimal r = decimal.Round(v, dec, mode == "even" ? MidpointRounding.ToEven : MidpointRounding.AwayFromZero);
            Line("round", D(v), dec.ToString(Inv), mode, D(r));
        }
        for (int i = 0; i < 400; i++)
        {
            decimal v = Random();
            Line("floor", D(v), D(decimal.Floor(v)));
            Line("ceiling", D(v), D(decimal.Ceiling(v)));
            Line("truncate", D(v), D(decimal.Truncate(v)));
        }

        // ToString of every kind of value: the text with the invariant culture (negative zero included).
        foreach (decimal v in specials) Line("tostring", D(v), v.ToString(Inv));
        for (int i = 0; i < 400; i++) { decimal v = Random(); Line("tostring", D(v), v.ToString(Inv)); }

        string[] parseInputs =
        {
            "0", "-0", "+0", "-0.", "-0.0", "-.0", "0-", "-00", "00", "000.000", ".5", "5.", ".", "", " ", "-", "+", "5-", "5+", "-5-", "+-5",
            " 5 ", "\t5\n", "- 5", "5 -", " -5 ", "1,234", "1,234.5", ",5", "1,,2", "1,", "1.2,3", "1.2.3", "1e3", "1E3", "0x10", "(5)",
            "$5", "5%", "1 234", "12a", "a12", "2.50", "2.500000000000000000000000000000000", "0.00000000000000000000000000005",
            "0.00000000000000000000000000015", "0.00000000000000000000000000025", "0.000000000000000000000000000050000000001",
            "0.0000000000000000000000000001", "0.00000000000000000000000000001", "0.000000000000000000000000000000000000000000",
            "79228162514264337593543950335", "79228162514264337593543950336", "-79228162514264337593543950335",
            "79228162514264337593543950335.4", "79228162514264337593543950335.5", "79228162514264337593543950334.5",
            "7922816251426433759354395033.5", "7922816251426433759354395033.45", "7922816251426433759354395033.55",
            "7922816251426433759354395034.5", "792281625142643375935439503355", "100000000000000000000000000000",
            "99999999999999999999999999999", "9999999999999999999999999999.9", "9999999999999999999999999999.95",
            "1.00000000000000000000000000005", "1.00000000000000000000000000015", "1.000000000000000000000000000050000001",
            "12345678901234567890123456789", "1234567890123456789012345678.9", "123456789012345678901234567.89",
            "0.1234567890123456789012345678901234567890", "00000000000000000000000000000000000001.5",
            "1,234,567,890,123,456,789,012,345,678", "-1,000.00", "+1.5", "1.5-", "1.5 -", " +1.5 ", "\u00a05", "\u30005",
            "5\0", "1.5\0\0", "\v5\f", "3.0500000000000000000001", "0.5000000000000000000000000000000000000001",
        };
        foreach (string s in parseInputs)
        {
            string r;
            try { r = D(decimal.Parse(s, Inv)); }
            catch (FormatException) { r = "FORMAT"; }
            catch (OverflowException) { r = "OVERFLOW"; }
            Line("parse", Escape(s), r);
        }
        for (int i = 0; i < 500; i++)
        {
            decimal v = Random();
            string s = v.ToString(Inv);
            if (Below(3) == 0) s = s + new string('0', Below(6));
            if (Below(4) == 0 && s.IndexOf('.') < 0) s = s + "." + Below(1000000).ToString(Inv);
            if (Below(5) == 0) s = s + Below(1000000000).ToString(Inv);
            string r;
            try { r = D(decimal.Parse(s, Inv)); }
            catch (FormatException) { r = "FORMAT"; }
            catch (OverflowException) { r = "OVERFLOW"; }
            Line("parse", Escape(s), r);
        }

        // Random strings over the characters the grammar cares about.
        const string alphabet = "0123456789012345678901234567890123456789..,,+- \t";
        for (int i = 0; i < 600; i++)
        {
            var sb = new StringBuilder();
            int length = 1 + Below(i < 300 ? 8 : 40);
            for (int k = 0; k < length; k++) sb.Append(alphabet[Below(alphabet.Length)]);
            string text = sb.ToString(), r;
            try { r = D(decimal.Parse(text, Inv)); }
            catch (FormatException) { r = "FORMAT"; }
            catch (OverflowException) { r = "OVERFLOW"; }
            Line("parse", Escape(text), r);
        }

        // Binary floating point to decimal (7 and 15 significant digits).
        var floats = new List<float>();
        for (int k = -2; k <= 110; k++) floats.Add(k * 0.175f + 0.1f);
        foreach (string s in new[] { "0", "-0", "0.1", "0.2", "0.3", "1", "1.5", "2.5", "100", "1e-28", "5e-29", "4e-29", "1e-29", "1e-30",
            "7.922816e28", "7.9228163e28", "7.92281625e28", "8e28", "1e20", "123456.7", "1234567", "12345678", "0.000123456789",
            "3.4028235e38", "1.17549435e-38", "1.4e-45", "16777216", "16777217", "9999999", "99999995", "0.5", "1234.5678" })
            floats.Add(float.Parse(s, Inv));
        floats.Add(float.NaN); floats.Add(float.PositiveInfinity); floats.Add(float.NegativeInfinity);
        for (int i = 0; i < 600; i++)
        {
            float f;
            if (Below(2) == 0) f = BitConverter.ToSingle(BitConverter.GetBytes((int)(uint)Next()), 0);
            else
            {
                int exp = 127 - 95 + Below(95 + 97);
                uint bitsF = ((uint)exp << 23) | (uint)(Next() & 0x7FFFFF) | (Below(2) == 0 ? 0x80000000u : 0u);
                f = BitConverter.ToSingle(BitConverter.GetBytes(bitsF), 0);
            }
            floats.Add(f);
        }
        foreach (float f in floats)
        {
            string r;
            try { r = D((decimal)f); } catch (OverflowException) { r = "OVERFLOW"; }
            Line("fromfloat", FloatText(f), r);
        }
        var doubles = new List<double>();
        foreach (string s in new[] { "0", "-0", "0.1", "0.2", "0.3", "1", "1.5", "2.5", "1e-28", "5e-29", "4.9e-29", "1e-29", "1e-30",
            "7.9228162514264e28", "7.92281625142643e28", "7.922816251426434e28", "7.9228162514264338e28", "8e28", "1e20",
            "123456789012345.6", "1234567890123456", "0.1234567890123456789", "1.7976931348623157e308", "4.9e-324",
            "2.2250738585072014e-308", "9007199254740993", "999999999999999.5", "0.000000000000001", "1234.5678", "100.5" })
            doubles.Add(double.Parse(s, Inv));
        doubles.Add(double.NaN); doubles.Add(double.PositiveInfinity); doubles.Add(double.NegativeInfinity);
        for (int k = 1; k <= 40; k++) doubles.Add(k * 0.1);
        for (int i = 0; i < 600; i++)
        {
            double d;
            if (Below(2) == 0) d = BitConverter.Int64BitsToDouble((long)Next());
            else
            {
                long exp = 1023 - 95 + Below(95 + 97);
                ulong bitsD = ((ulong)exp << 52) | (Next() & 0xFFFFFFFFFFFFFUL) | (Below(2) == 0 ? 0x8000000000000000UL : 0);
                d = BitConverter.Int64BitsToDouble((long)bitsD);
            }
            doubles.Add(d);
        }
        foreach (double d in doubles)
        {
            string r;
            try { r = D((decimal)d); } catch (OverflowException) { r = "OVERFLOW"; }
            Line("fromdouble", DoubleText(d), r);
        }

        // Decimal to binary floating point and to integers.
        var conv = new List<decimal>(specials);
        for (int i = 0; i < 500; i++) conv.Add(Random());
        foreach (decimal v in conv)
        {
            Line("todouble", D(v), DoubleText((double)v));
            Line("tofloat", D(v), FloatText((float)v));
            string i32, i64;
            try { i32 = ((int)v).ToString(Inv); } catch (OverflowException) { i32 = "OVERFLOW"; }
            try { i64 = ((long)v).ToString(Inv); } catch (OverflowException) { i64 = "OVERFLOW"; }
            Line("toint32", D(v), i32);
            Line("toint64", D(v), i64);
        }
        foreach (string s in new[] { "2147483647", "2147483647.9", "2147483648", "-2147483648", "-2147483648.9", "-2147483649",
            "9223372036854775807", "9223372036854775807.99", "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "-0.9" })
        {
            decimal v = decimal.Parse(s, Inv);
            string i32, i64;
            try { i32 = ((int)v).ToString(Inv); } catch (OverflowException) { i32 = "OVERFLOW"; }
            try { i64 = ((long)v).ToString(Inv); } catch (OverflowException) { i64 = "OVERFLOW"; }
            Line("toint32", D(v), i32);
            Line("toint64", D(v), i64);
        }
    }

    static string Escape(string s)
    {
        var sb = new StringBuilder("\"");
        foreach (char c in s)
        {
            if (c == '\\' || c == '"') sb.Append('\\').Append(c);
            else if (c < 0x20 || c > 0x7E) sb.Append("\\u").Append(((int)c).ToString("X4"));
            else sb.Append(c);
        }
        return sb.Append('"').ToString();
    }

    static string Kind(DateTimeKind k) { return k == DateTimeKind.Utc ? "utc" : k == DateTimeKind.Local ? "local" : "unspecified"; }

    static void DateTimes()
    {
        // The local zone is a fixed offset (see README.md), written on every line that depends on it.
        long offset = TimeZoneInfo.Local.BaseUtcOffset.Ticks;
        string off = offset.ToString(Inv);
        var ticks = new List<long> { 0, 1, 100, 36000000000, 107999999999, 108000000000, 180000000000, 864000000000,
            DateTime.MaxValue.Ticks, DateTime.MaxValue.Ticks - 1, DateTime.MaxValue.Ticks - 107999999999,
            DateTime.MaxValue.Ticks - 180000000000, new DateTime(1970, 1, 1).Ticks, new DateTime(2024, 2, 29, 13, 45, 10).Ticks + 1234567 };
        for (int i = 0; i < 60; i++) ticks.Add((long)(Next() % (ulong)(DateTime.MaxValue.Ticks + 1)));
        foreach (long t in ticks)
            foreach (DateTimeKind k in new[] { DateTimeKind.Unspecified, DateTimeKind.Utc, DateTimeKind.Local })
            {
                long bin = new DateTime(t, k).ToBinary();
                Line("tobinary", t.ToString(Inv), Kind(k), off, bin.ToString(Inv));
                string back;
                try { DateTime d = DateTime.FromBinary(bin); back = d.Ticks.ToString(Inv) + "\t" + Kind(d.Kind); }
                catch (ArgumentException) { back = "INVALID"; }
                Line("frombinary", bin.ToString(Inv), off, back);
            }
        var raw = new List<long> { 0x4000000000000000L - 1, 0x3FFFFFFFFFFFFFFFL, 0x3FFFFF0000000000L, DateTime.MaxValue.Ticks + 1,
            unchecked((long)0xC000000000000000UL), unchecked((long)0xC000000000000005UL), unchecked((long)0x8000000000000000UL),
            unchecked((long)0xBFFFFFFFFFFFFFFFUL), unchecked((long)0xBFFFFF3000000000UL), 0x7FFFFFFFFFFFFFFFL,
            0x4000000000000000L + DateTime.MaxValue.Ticks, 0x4000000000000000L + DateTime.MaxValue.Ticks + 1 };
        foreach (long bin in raw)
        {
            string back;
            try { DateTime d = DateTime.FromBinary(bin); back = d.Ticks.ToString(Inv) + "\t" + Kind(d.Kind); }
            catch (ArgumentException) { back = "INVALID"; }
            Line("frombinary", bin.ToString(Inv), off, back);
        }
    }

    static void Calendar()
    {
        var ticks = new List<long> { 0, DateTime.MaxValue.Ticks, new DateTime(2000, 2, 29).Ticks, new DateTime(1900, 3, 1).Ticks - 1,
            new DateTime(2024, 12, 31, 23, 59, 59, 999).Ticks, new DateTime(1970, 1, 1).Ticks };
        for (int i = 0; i < 150; i++) ticks.Add((long)(Next() % (ulong)(DateTime.MaxValue.Ticks + 1)));
        foreach (long t in ticks)
        {
            var d = new DateTime(t);
            Line("calendar", t.ToString(Inv), d.Year + "\t" + d.Month + "\t" + d.Day + "\t" + d.Hour + "\t" + d.Minute + "\t" + d.Second + "\t" +
                d.Millisecond + "\t" + (int)d.DayOfWeek + "\t" + d.DayOfYear);
            Line("roundtrip", t.ToString(Inv), "utc", new DateTime(t, DateTimeKind.Utc).ToString("o", Inv));
            Line("roundtrip", t.ToString(Inv), "unspecified", d.ToString("o", Inv));
            int months = Below(2) == 0 ? Below(25) - 12 : Below(240001) - 120000;
            string r;
            try { r = d.AddMonths(months).Ticks.ToString(Inv); } catch (ArgumentOutOfRangeException) { r = "RANGE"; }
            Line("addmonths", t.ToString(Inv), months.ToString(Inv), r);
        }
        double[] amounts = { 0, 0.0004, 0.0005, 0.0015, -0.0005, -0.0004, 1.5, -1.5, 0.1, 0.7, 1e-7, 123456.789, -2.5e-4, 1.23456789, 59.9999 };
        string[] units = { "ms", "s", "min", "h", "d" };
        long baseTicks = new DateTime(2020, 6, 15, 12, 0, 0).Ticks;
        foreach (string u in units)
            foreach (double v in amounts)
            {
                var d = new DateTime(baseTicks);
                DateTime r = u == "ms" ? d.AddMilliseconds(v) : u == "s" ? d.AddSeconds(v) : u == "min" ? d.AddMinutes(v) : u == "h" ? d.AddHours(v) : d.AddDays(v);
                Line("dtadd", u, DoubleText(v), (r.Ticks - baseTicks).ToString(Inv));
                TimeSpan s = u == "ms" ? TimeSpan.FromMilliseconds(v) : u == "s" ? TimeSpan.FromSeconds(v) : u == "min" ? TimeSpan.FromMinutes(v) : u == "h" ? TimeSpan.FromHours(v) : TimeSpan.FromDays(v);
                Line("tsfrom", u, DoubleText(v), s.Ticks.ToString(Inv));
            }
        for (int i = 0; i < 100; i++)
        {
            long t = (long)Next();
            var s = new TimeSpan(t);
            Line("tstotals", t.ToString(Inv), DoubleText(s.TotalMilliseconds) + "\t" + DoubleText(s.TotalSeconds) + "\t" + DoubleText(s.TotalMinutes) + "\t" +
                DoubleText(s.TotalHours) + "\t" + DoubleText(s.TotalDays) + "\t" + s.Days + "\t" + s.Hours + "\t" + s.Minutes + "\t" + s.Seconds + "\t" + s.Milliseconds);
            Line("tstext", t.ToString(Inv), s.ToString());
        }
    }

    static int Main(string[] args)
    {
        string part = args.Length > 0 ? args[0] : "decimal";
        if (args.Length > 1) Repeat = int.Parse(args[1], Inv);
        if (part == "decimal") Decimals();
        else if (part == "calendar") Calendar();
        else if (part == "datetime") DateTimes();
        else { Console.Error.WriteLine("usage: Generate.exe decimal|calendar|datetime"); return 1; }
        Console.Out.Write(Out.ToString());
        return 0;
    }
}
