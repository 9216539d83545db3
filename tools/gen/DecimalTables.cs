// Prints the expected results of the platform decimal type (System.Decimal) and of the number type's
// float scaling, as tab-separated tables that the C++ tests read back.
//
//   mcs -out:gen.exe DecimalTables.cs && mono gen.exe decimal > decimal_cases.tsv
//   mono gen.exe lint > lint_cases.tsv
//
// The operands come from a fixed-seed generator of our own, so the tables are the same on every run.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

static class Gen
{
    static readonly CultureInfo Inv = CultureInfo.InvariantCulture;
    static ulong _state = 0x9E3779B97F4A7C15UL;

    static ulong Next()
    {
        // splitmix64
        ulong z = (_state += 0x9E3779B97F4A7C15UL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9UL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBUL;
        return z ^ (z >> 31);
    }

    static int Below(int n) { return (int)(Next() % (ulong)n); }

    static string Text(decimal d) { return d.ToString(Inv); }

    static string FloatBits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8"); }

    static string DoubleBits(double d) { return BitConverter.DoubleToInt64Bits(d).ToString("X16"); }

    // A decimal with a random number of digits and a random scale: the digits are what matters for
    // rounding, so short, long and full 96-bit coefficients all appear.
    static decimal RandomDecimal()
    {
        int digits = 1 + Below(29);
        var sb = new StringBuilder();
        sb.Append((char)('1' + Below(9)));
        for (int i = 1; i < digits; i++) sb.Append((char)('0' + Below(10)));
        System.Numerics.BigInteger coefficient = System.Numerics.BigInteger.Parse(sb.ToString());
        System.Numerics.BigInteger max = (System.Numerics.BigInteger.One << 96) - 1;
        if (coefficient > max) coefficient = max - (System.Numerics.BigInteger)Below(1000);
        if (Below(8) == 0) coefficient = max - (System.Numerics.BigInteger)Below(3);
        int scale = Below(29);
        byte[] bytes = coefficient.ToByteArray();
        var words = new int[3];
        for (int i = 0; i < bytes.Length && i < 12; i++) words[i / 4] |= bytes[i] << (8 * (i % 4));
        return new decimal(words[0], words[1], words[2], Below(2) == 0, (byte)scale);
    }

    static readonly decimal[] Edges =
    {
        0m, 1m, -1m, 0.5m, 2m, 10m, 0.1m, 0.01m, 0.010m, 1.0m, 1.00m, 3m, 6m, 7m, 0.0000000000000000000000000001m,
        0.9999999999999999999999999999m, 1.0000000000000000000000000001m, decimal.MaxValue, decimal.MinValue,
        79228162514264337593543950334m, 7922816251426433759354395033.5m, 0.3333333333333333333333333333m,
        12345678901234567890.123456789m, 1000m, 100m, 5.5m, 2.5m, 0.25m, 0.125m, 1e15m, 18446744073709551615m,
        18446744073709551616m, 4294967295m, 4294967296m, 0.0000000000000000000000000005m, 0.00000000000001m,
        -0.5m, -7922816251426433759354395033.5m, 39614081257132168796771975168m, 9999999999999999999999999999m,
        0.0000000000000000000000000015m, 1.5m,
    };

    static decimal Operand()
    {
        return Below(6) == 0 ? Edges[Below(Edges.Length)] : RandomDecimal();
    }

    static void Binary(string op, decimal a, decimal b)
    {
        string result;
        try
        {
            switch (op)
            {
                case "add": result = Text(a + b); break;
                case "sub": result = Text(a - b); break;
                case "mul": result = Text(a * b); break;
                default: result = Text(a / b); break;
            }
        }
        catch (OverflowException) { result = "overflow"; }
        catch (DivideByZeroException) { result = "divide_by_zero"; }
        Console.WriteLine(op + "\t" + Text(a) + "\t" + Text(b) + "\t" + result);
    }

    // Floats the game writes as literals and factors near ties of the 7-digit rounding.
    static IEnumerable<float> InterestingFloats()
    {
        string[] literals = { "1.15", "0.7", "2.03", "3.1", "17.5", "6", "1", "5.5", "0.01", "100", "1000", "0.5",
                              "1.25", "1.35", "2.5", "0.1", "0.2", "0.3", "1e-7", "1e-10", "1e-25", "1e-27", "1e-28",
                              "1e-29", "9.9999999", "0.99999997", "1e7", "1e8", "16777216", "123456789", "3e28",
                              "7.9e28", "7.92281577e28", "1e29", "3.4e38" };
        foreach (string s in literals) yield return float.Parse(s, Inv);
        yield return 1f / 6f;
        yield return 1048576.5f;
        yield return 1048577.5f;
        yield return 8388607.5f;
        for (int i = 0; i < 120; i++)
        {
            // k + 0.5 and k + 0.25 at 7 and 8 significant digits: exact ties and near ties.
            int k = 1048576 + Below(8388607 - 1048576);
            yield return k + 0.5f;
            yield return (k >> 1) + 0.25f;
            yield return (float)((k + 0.5) / 1000.0);
        }
        for (int i = 0; i < 400; i++)
        {
            int digits = 1 + Below(9);
            long mantissa = 1 + (long)(Next() % (ulong)Math.Pow(10, digits));
            yield return (float)(mantissa / Math.Pow(10, Below(digits + 3)));
        }
    }

    static IEnumerable<float> RandomFloats(int count)
    {
        for (int i = 0; i < count; i++)
        {
            // Exponents over the whole range that converts (and a little beyond it), any mantissa.
            int biased = 20 + Below(210);
            uint bits = ((uint)biased << 23) | (uint)(Next() & 0x7FFFFF);
            if (Below(2) == 0) bits |= 0x80000000u;
            yield return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
        }
    }

    static void FloatCase(float f)
    {
        string result;
        try { result = Text(new decimal(f)); }
        catch (OverflowException) { result = "overflow"; }
        Console.WriteLine("float\t" + FloatBits(f) + "\t\t" + result);
    }

    static void DoubleCase(double d)
    {
        string result;
        try { result = Text(new decimal(d)); }
        catch (OverflowException) { result = "overflow"; }
        Console.WriteLine("double\t" + DoubleBits(d) + "\t\t" + result);
    }

    static void DecimalTables()
    {
        Console.WriteLine("# op\ta\tb\texpected  (float/double: a is the IEEE bits in hex)");
        string[] ops = { "add", "sub", "mul", "div" };
        foreach (string op in ops)
        {
            foreach (decimal a in Edges)
                foreach (decimal b in Edges)
                    Binary(op, a, b);
            for (int i = 0; i < 600; i++) Binary(op, Operand(), Operand());
            // Short operands, the kind the game's numbers produce.
            for (int i = 0; i < 200; i++)
                Binary(op, (decimal)(long)(Next() % 1000000000000000UL), new decimal(1 + Below(99999), 0, 0, false, (byte)Below(6)));
        }
        foreach (decimal a in Edges) Console.WriteLine("round\t" + Text(a) + "\t\t" + Text(Math.Round(a, MidpointRounding.ToEven)));
        for (int i = 0; i < 300; i++)
        {
            decimal a = Operand();
            Console.WriteLine("round\t" + Text(a) + "\t\t" + Text(Math.Round(a, MidpointRounding.ToEven)));
        }
        for (int i = 0; i < 100; i++)
        {
            decimal a = Operand();
            Console.WriteLine("todouble\t" + Text(a) + "\t\t" + DoubleBits((double)a));
        }
        foreach (float f in InterestingFloats()) FloatCase(f);
        foreach (float f in RandomFloats(900)) FloatCase(f);
        for (int i = 0; i < 1200; i++)
        {
            // The range of the game's factors (about 1e-5 to 4e6), any mantissa.
            uint bits = ((uint)(110 + Below(42)) << 23) | (uint)(Next() & 0x7FFFFF);
            FloatCase(BitConverter.ToSingle(BitConverter.GetBytes(bits), 0));
        }
        FloatCase(float.PositiveInfinity);
        FloatCase(float.NaN);
        FloatCase(0f);
        FloatCase(-0f);
        FloatCase(float.Epsilon);
        DoubleCase(0.1);
        DoubleCase(1.0 / 3.0);
        DoubleCase(2.675);
        DoubleCase(1e-28);
        DoubleCase(7.9e28);
        DoubleCase(double.PositiveInfinity);
        for (int i = 0; i < 300; i++)
        {
            int biased = 700 + Below(420);
            ulong bits = ((ulong)biased << 52) | (Next() & 0xFFFFFFFFFFFFFUL);
            if (Below(2) == 0) bits |= 0x8000000000000000UL;
            DoubleCase(BitConverter.Int64BitsToDouble((long)bits));
        }
        for (int i = 0; i < 200; i++)
        {
            int digits = 1 + Below(17);
            double mantissa = 1 + (double)(Next() % (ulong)Math.Pow(10, digits));
            DoubleCase(mantissa / Math.Pow(10, Below(digits + 3)));
        }
    }

    // ---- The number type: value × 1000^level with the float scaling rules. ----

    const ulong MAX_CAPACITY = 1000000000000000UL;
    const int MAX_LEVEL = 677;

    struct Num { public ulong Value; public int Level; }

    static Num Make(ulong value, int level)
    {
        var n = new Num { Value = value, Level = level };
        if (n.Level > 0)
        {
            while (n.Value < MAX_CAPACITY / 1000)
            {
                n.Value *= 1000;
                n.Level--;
                if (n.Level == 0) break;
            }
        }
        return n;
    }

    // The decimal product, rounded half to even, then reduced level by level (also where the product no
    // longer fits 64 bits), then clamped.
    static Num MulDecimal(Num a, decimal m)
    {
        Num r = Make(a.Value, a.Level);
        if (m == 0m) return new Num();
        while (m < 1m)
        {
            r.Value /= 10;
            m *= 10m;
        }
        decimal p = Math.Round((decimal)r.Value * m, MidpointRounding.ToEven);
        while (p >= MAX_CAPACITY)
        {
            p = decimal.Truncate(p / 1000m);
            r.Level++;
        }
        r.Value = (ulong)p;
        if (r.Level > MAX_LEVEL) r = new Num { Value = MAX_CAPACITY - 1, Level = MAX_LEVEL };
        return r;
    }

    static Num RandomNum()
    {
        switch (Below(4))
        {
            case 0: return Make(Next() % 100000, 0);
            case 1: return Make(Next() % MAX_CAPACITY, 0);
            case 2: return Make(Next() % MAX_CAPACITY, 1 + Below(40));
            default: return Make(Next() % MAX_CAPACITY, 640 + Below(37));
        }
    }

    static IEnumerable<float> GameFactors()
    {
        float[] fixedFactors = { 2.03f, 3.1f, 17.5f, 0.7f, 1.15f, 0.5f, 1.25f, 1.35f, 2.5f, 100f, 1000f, 6.0f,
                                 5.5f, 1f / 6.0f, 0.01f, 3f, 200f, 7f, 0.1f, 1f, 1.5f, 50f };
        foreach (float f in fixedFactors) yield return f;
        for (int i = 0; i < 60; i++) yield return (1 + Below(100000)) / 100f;            // percentages
        for (int i = 0; i < 60; i++) yield return (6000f - Below(5000)) / 1000f;           // cycle lengths
        for (int i = 0; i < 60; i++)
        {
            uint bits = ((uint)(100 + Below(60)) << 23) | (uint)(Next() & 0x7FFFFF);   // 2^-27 .. 2^33
            yield return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
        }
    }

    static void LIntTables()
    {
        Console.WriteLine("# op\tvalue\tlevel\tfactor (IEEE bits)\tresult value\tresult level");
        var factors = new List<float>(GameFactors());
        int rows = 0;
        while (rows < 3000)
        {
            Num a = RandomNum();
            float f = factors[Below(factors.Count)];
            bool divide = Below(2) == 0;
            Num r;
            try
            {
                r = divide ? MulDecimal(a, 1.0m / new decimal(f)) : MulDecimal(a, new decimal(f));
            }
            catch (OverflowException)
            {
                continue;  // beyond the decimal range: covered by the C++ tests' own cases
            }
            Console.WriteLine((divide ? "div" : "mul") + "\t" + a.Value + "\t" + a.Level + "\t" + FloatBits(f) + "\t" +
                              r.Value + "\t" + r.Level);
            rows++;
        }
    }

    static int Main(string[] args)
    {
        if (args.Length == 1 && args[0] == "decimal") { DecimalTables(); return 0; }
        if (args.Length == 1 && args[0] == "lint") { LIntTables(); return 0; }
        Console.Error.WriteLine("usage: gen.exe decimal|lint");
        return 2;
    }
}
